// A table of scripts drawn by the page's pass worker and by konturin-render with the same size,
// zoom, background and number of passes: the same pixels, the same messages, the same outcome.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, renderPath as render, startServer, workerPasses } from './harness.mjs';
import { pictureDifference, readPng } from './png.mjs';


const lines = (...l) => l.join('\n');

// size: [width, height]; background: 0xRRGGBB; every case the page's default unless given.
const cases = [
  { name: 'an empty script', text: '' },
  { name: 'every command', text: lines(
    'Установить 20, 30', 'Линия к 200, 40', 'Линия 10, 400, 500, 20', 'Окружность 270, 220, 80',
    'Эллипс 40, 60, 240, 160', 'Прямоугольник 300, 300, 520, 420', 'Цвет_рисования КРАСНЫЙ',
    'Линия 0, 0, 543, 441', 'Цвет_закраски СИНИЙ', 'Закрасить 410, 360, ЧЕРНЫЙ',
    '// a comment', '   ') },
  { name: 'every number notation', text: lines(
    'Окружность 100, 100, 50', 'Окружность $C8, 0xC8, X28', 'Окружность %101101100, &454, +30',
    'Линия -10, -20, 0x1FF, 300', 'Прямоугольник x10, $10, 0X40, 64') },
  { name: 'every colour word, in any case', text: lines(
    'цвет_рисования черный', 'Линия 10, 10, 500, 10', 'ЦВЕТ_РИСОВАНИЯ ЧЁРНЫЙ', 'Линия 10, 20, 500, 20',
    'Цвет_рисования красный', 'Линия 10, 30, 500, 30', 'Цвет_рисования ЗЕЛЕНЫЙ', 'Линия 10, 40, 500, 40',
    'Цвет_рисования жёлтый', 'Линия 10, 50, 500, 50', 'Цвет_рисования ЖЕЛТЫЙ', 'Линия 10, 60, 500, 60',
    'Цвет_рисования Синий', 'Линия 10, 70, 500, 70', 'Цвет_рисования МАЛИНОВЫЙ', 'Линия 10, 80, 500, 80',
    'Цвет_рисования РОЗОВЫЙ', 'Линия 10, 90, 500, 90', 'Цвет_рисования ГОЛУБОЙ', 'Линия 10, 100, 500, 100',
    'Цвет_рисования БЕЛЫЙ', 'Линия 10, 110, 500, 110') },
  { name: 'fills up to the border, through the brush colour, with the border as brush', text: lines(
    'Прямоугольник 50, 50, 250, 250', 'Окружность 150, 150, 60', 'Цвет_закраски ЗЕЛЕНЫЙ',
    'Закрасить 60, 60, ЧЕРНЫЙ', 'Закрасить 60, 60, ЧЕРНЫЙ', 'Цвет_закраски ЧЕРНЫЙ',
    'Закрасить 150, 150, ЧЕРНЫЙ', 'Цвет_рисования КРАСНЫЙ', 'Эллипс 300, 50, 500, 150',
    'Цвет_закраски КРАСНЫЙ', 'Закрасить 400, 100, КРАСНЫЙ', 'Закрасить 5, 5, БЕЛЫЙ',
    'Закрасить 52, 50, ЧЕРНЫЙ', 'Закрасить -5, 9000, ЧЕРНЫЙ') },
  { name: 'huge coordinates', text: lines(
    'Окружность 270, 220, 2000000000', 'Линия -2147483648, -2147483648, 2147483647, 2147483647',
    'Эллипс -2147483648, 100, 2147483647, 300', 'Прямоугольник -5, -5, 2147483647, 200',
    'Установить 2147483647, 0', 'Линия к -2147483648, 441', 'Окружность 100, 100, $FFFFFFFF') },
  { name: 'a faulty line at the start', text: lines('Эллипс 10, 10, 100', 'Линия 0, 0, 100, 100') },
  { name: 'a faulty line in the middle', text: lines(
    'Окружность 100, 100, 50', 'Линия 0, 0, 300, 300', 'Прямоугольник 1, 2, 3, 4, 5',
    'Окружность 300, 300, 50') },
  { name: 'an unknown command', text: lines('Окружность 100, 100, 50', 'Квадрат 1, 2, 3') },
  { name: 'a wrong colour word and a number out of range', text: lines(
    'Цвет_рисования СЕРЫЙ', 'Линия 0, 0, 2147483648, 0') },
  { name: 'a byte-order mark before the first command', text: '\uFEFFЛиния 0, 0, 100, 100' },
  { name: 'a remembered fault stops the next pass silently', passes: 2, text: lines(
    'Окружность 100, 100, 50', 'Эллипс 1, 2', 'Окружность 300, 300, 50') },
  { name: 'the current point and the fill colour carry over to the next pass', passes: 3, text: lines(
    'Линия к 300, 200', 'Установить 20, 400', 'Прямоугольник 100, 100, 200, 150',
    'Закрасить 150, 125, ЧЕРНЫЙ', 'Цвет_закраски КРАСНЫЙ') },
  { name: 'zoom 3 on a small surface of another background', size: [200, 150], zoom: 3,
    background: 0x203040, text: lines(
      'Окружность 20, 20, 10', 'Линия к 60, 40', 'Прямоугольник 5, 30, 40, 45',
      'Цвет_закраски ЖЕЛТЫЙ', 'Закрасить 20, 20, ЧЕРНЫЙ') },
  { name: 'zoom 10 with a fault', zoom: 10, text: lines('Окружность 20, 20, 10', 'Линия 1, 2, 3,') },
];

let server;
let browser;
let page;
let scratch;
before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'konturin-render-'));
  server = await startServer();
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await page.goto(server.url);
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

function renderNatively({ text, width, height, zoom, background, passes }, index) {
  const script = join(scratch, `${index}.txt`);
  const output = join(scratch, `${index}.png`);
  writeFileSync(script, text);
  const run = spawnSync(render, [
    '--size', `${width}x${height}`, '--zoom', String(zoom), '--passes', String(passes),
    '--background', background.toString(16).padStart(6, '0'), script, output,
  ], { encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `konturin-render failed: ${run.stderr}`);
  return {
    faulted: run.status === 1,
    faults: run.stderr.split('\n').filter(Boolean),
    picture: readPng(output),
  };
}

test('konturin-render is there to compare with', () => {
  assert.match(execFileSync(render, ['--version'], { encoding: 'utf8' }), /\d/);
});

cases.forEach((c, index) => {
  test(c.name, async () => {
    const [width, height] = c.size ?? [543, 441];
    const request = { text: c.text, width, height, zoom: c.zoom ?? 1,
                      background: c.background ?? 0xefefef, passes: c.passes ?? 1 };
    const native = renderNatively(request, index);
    const web = await workerPasses(page, request);
    assert.deepEqual(web.faults, native.faults);
    assert.equal(pictureDifference(web.picture, native.picture), null);
    // A pass that stopped at a remembered fault makes no report of its own.
    assert.equal(web.outcome === 0, !native.faulted && web.faults.length === 0);
  });
});

test('a pass the core cannot hold in memory reports the unknown error, and the next one draws', async () => {
  const replies = await page.evaluate(async () => {
    const worker = new Worker('pass-worker.js');
    const reply = () => new Promise((resolve) => { worker.onmessage = (e) => resolve(e.data); });
    const ask = async (id, width, height) => {
      const answer = reply();
      worker.postMessage({ id, width, height, zoom: 1, background: 0xefefef, textVersion: 1,
                           text: 'Окружность 10, 10, 5\nЭллипс 1' });
      return answer;
    };
    const huge = await ask(1, 100000, 100000);
    const small = await ask(2, 30, 20);
    worker.terminate();
    return [huge, { ...small, rgba: small.rgba.length }];
  });
  assert.equal(replies[0].failed, true);
  assert.equal(replies[0].errorText, 'Неизвестная ошибка');
  assert.equal(replies[1].failed, undefined);
  // The fresh core has the script: it draws it and meets its fault.
  assert.equal(replies[1].errorText, 'Ошибка в команде Эллипс (строка 2)');
  assert.equal(replies[1].rgba, 30 * 20 * 4);
});
