// Fingers on the surface: two pinch the zoom along the slider's steps, as moving the slider
// does; one held still for a moment types the point's coordinates, as a double-click does; one
// that moves scrolls a zoomed sheet. The browser itself neither zooms nor scrolls under them
// (touch-action in style.css), so that a pinch is never taken for a scroll.

// How long a finger stays down before it counts as a long press, in ms.
const kLongPress = 500;
// How far a pressing finger may wander and still be pressing, in CSS pixels.
const kStill = 8;
// How much the fingers' distance changes for one step of the zoom, in CSS pixels.
const kPinchStep = 40;

// `onLongPress(event)`: the pointer event where the finger went down; `scroller`: what a
// moving finger scrolls.
export function wireSurfaceTouch({ pane, scroller, slider, onLongPress }) {
  const fingers = new Map();
  let press = null;
  let pinch = null;
  // Whether the finger now lifting made a long press.
  let pressed = false;

  const cancelPress = () => {
    clearTimeout(press?.timer);
    press = null;
  };
  const spread = () => {
    const [a, b] = fingers.values();
    return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
  };

  pane.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    fingers.set(event.pointerId, event);
    cancelPress();
    if (fingers.size === 1) {
      press = { event, timer: setTimeout(() => {
        const { event: at } = press;
        press = null;
        pressed = true;
        onLongPress(at);
      }, kLongPress) };
    } else if (fingers.size === 2) {
      pinch = { spread: spread(), zoom: Number(slider.value) };
    }
  });
  pane.addEventListener('pointermove', (event) => {
    const before = fingers.get(event.pointerId);
    if (!before) return;
    fingers.set(event.pointerId, event);
    if (fingers.size === 1 && !press) {
      scroller.scrollLeft -= event.clientX - before.clientX;
      scroller.scrollTop -= event.clientY - before.clientY;
    }
    if (press && Math.hypot(event.clientX - press.event.clientX,
                            event.clientY - press.event.clientY) > kStill) {
      cancelPress();
    }
    if (pinch && fingers.size === 2) {
      pinchTo(pinch.zoom + Math.round((spread() - pinch.spread) / kPinchStep));
    }
  });
  const lift = (event) => {
    if (!fingers.delete(event.pointerId)) return;
    cancelPress();
    if (fingers.size < 2) pinch = null;
  };
  pane.addEventListener('pointerup', lift);
  pane.addEventListener('pointercancel', lift);
  // A long press is the surface's own, not the browser's menu, nor a click that would take the
  // keyboard from the editor it typed in.
  pane.addEventListener('contextmenu', (event) => {
    if (fingers.size > 0 || event.pointerType === 'touch') event.preventDefault();
  });
  pane.addEventListener('touchend', (event) => {
    if (pressed && event.touches.length === 0) event.preventDefault();
    if (event.touches.length === 0) pressed = false;
  }, { passive: false });

  function pinchTo(wanted) {
    const next = Math.min(Number(slider.max), Math.max(Number(slider.min), wanted));
    if (next === Number(slider.value)) return;
    slider.value = String(next);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  }
}
