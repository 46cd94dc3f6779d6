#include "app/window/umain.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/editor/EditorLines.h"
#include "app/editor/FaultTooltips.h"
#include "app/editor/ScriptCompleter.h"
#include "app/editor/ScriptEditor.h"
#include "app/editor/ScriptHighlighter.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/surface/TargetPicture.h"
#include "app/window/AnyKeyWatch.h"
#include "app/window/ColourSwatch.h"
#include "app/window/CommandRow.h"
#include "app/window/DifferenceLegend.h"
#include "app/window/uabout.h"
#include "app/window/uhelp.h"
#include "raster/Surface.h"
#include "script/Scaling.h"

TForm1* Form1 = nullptr;

using konturin::app::AddMenuItem;
using konturin::app::AddToolButton;
using konturin::app::CommandRow;
using konturin::app::CreateAction;
using konturin::app::EditorLines;
using konturin::app::MenuRow;
using konturin::app::PaintBox;
using konturin::app::RowsIn;

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 481;  // under the menu bar
constexpr int kToolBarHeight = 28;
constexpr int kToolButtonSize = 26;
constexpr int kLeftPanelWidth = 237;
constexpr int kSplitterWidth = 5;
constexpr char kToolBarName[] = "ToolBar1";
constexpr int kCoordinatesIndent = 8;  // keeps the numbers off the zoom slider's end
constexpr int kSwatchSize = 14;
// "Воспроизвести": about three lines a second.
constexpr int kPlayIntervalMs = 333;

// Buttons edge to edge inside a 1-pixel border; with the 8-pixel separator the tool bar's items
// stand at x 1, 27, 53 (separator), 61 and 87.
class ToolBarStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarItemMargin:
      case PM_ToolBarItemSpacing:
        return 0;
      case PM_ToolBarFrameWidth:
        return 1;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

QWidget* MakePanel(QWidget* parent, const char* name, QWidget* content, QMargins margins) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  content->setParent(panel);
  content->setMinimumSize(1, 1);
  layout->addWidget(content);
  return panel;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Контурин"));
  CreateActions();
  CreateToolBar();
  CreateMenus();
  CreateClientArea();
  CreateFileDialogs();
  SetWindowGeometry();
  dialogs_ = std::make_unique<konturin::app::QtUserDialogs>(OpenDialog1, SaveDialog1,
                                                            SavePictureDialog1, TargetDialog1);
  lines_ = new EditorLines(Memo1->document());
  CreatePassScheduler();
  PaintBox1->OnPaint = [this] { PaintBox1Paint(PaintBox1); };
  PaintBox1->OnOverlay = [this](QPainter& painter) { PaintOverlay(painter); };
  PaintBox1->Describe = [this] { return SurfaceDescription(); };
  KeepRecoveryCopies(konturin::app::RecoveryKeeper::DefaultFolder());
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(Memo1); });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] { Memo1CursorMoved(); });
  ConnectSurfacePointer();
  AcceptFileDrops();
  PlayTimer1 = new QTimer(this);
  PlayTimer1->setObjectName(QStringLiteral("PlayTimer1"));
  PlayTimer1->setInterval(kPlayIntervalMs);
  connect(PlayTimer1, &QTimer::timeout, this, [this] {
    if (!MoveCursorByLines(1)) StopPlaying();
  });
  play_keys_ = new konturin::app::AnyKeyWatch(this, [this] { StopPlaying(); });
  overlay_ = std::make_unique<konturin::raster::Surface>();
  // Nothing to take away before a target is there.
  for (QAction* action : {DropTargetAction, DifferencesAction}) action->setEnabled(false);
  // Stepping from line to line means something only in step mode.
  for (QAction* action : {NextLineAction, PreviousLineAction, PlayAction}) {
    action->setEnabled(false);
  }
}

TForm1::~TForm1() {
  // A screen reader may still ask the surface, which outlives this part of the window.
  PaintBox1->Describe = nullptr;
  // The passes' worker calls back into the window: it stops before anything of the window goes.
  passes_.reset();
  // Any copy the window was asked to remove is gone before the program ends.
  recovery_.reset();
}

void TForm1::SetDialogs(std::unique_ptr<konturin::app::UserDialogs> dialogs) {
  dialogs_ = std::move(dialogs);
}

void TForm1::CreateActions() {
  for (const CommandRow& row : Commands()) {
    QAction* action = CreateAction(this, row);
    if (row.action != nullptr) this->*row.action = action;
    connect(action, &QAction::triggered, this,
            [this, action, execute = row.execute] { execute(*this, action); });
  }
}

QAction* TForm1::ActionOf(const CommandRow& row) const {
  return findChild<QAction*>(QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly);
}

void TForm1::CreateToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QString::fromLatin1(kToolBarName));
  auto* style = new ToolBarStyle();
  style->setParent(ToolBar1);
  ToolBar1->setStyle(style);
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->toggleViewAction()->setVisible(false);
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  ToolBar1->setIconSize(QSize(22, 22));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setFixedHeight(kToolBarHeight);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  for (const CommandRow* row : RowsIn(Commands(), kToolBarName, &CommandRow::tool_bar)) {
    AddToolButton(ToolBar1, row->tool_bar, ActionOf(*row), kToolButtonSize);
  }

  TrackBar1 = new QSlider(Qt::Horizontal, ToolBar1);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setRange(konturin::script::kMinZoom, konturin::script::kMaxZoom);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(2);
  TrackBar1->setTickInterval(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setValue(1);
  TrackBar1->setFixedSize(100, kToolButtonSize);
  TrackBar1->setToolTip(QStringLiteral("Масштаб"));
  ToolBar1->addWidget(TrackBar1);
  // Connected after the initial settings, so that start-up does not run the handler.
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });

  // In step mode: the pen's and the fill's colour, between the slider and the label.
  auto* swatches = new QWidget(ToolBar1);
  swatches->setObjectName(QStringLiteral("Swatches"));
  auto* swatch_row = new QHBoxLayout(swatches);
  swatch_row->setContentsMargins(kCoordinatesIndent, 0, 0, 0);
  swatch_row->setSpacing(3);
  const auto add_swatch = [swatches, swatch_row](const char* name, const char* hint) {
    auto* swatch = new konturin::app::ColourSwatch(swatches, kSwatchSize);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setToolTip(QString::fromUtf8(hint));
    swatch_row->addWidget(swatch);
    return swatch;
  };
  PenSwatch = add_swatch("PenSwatch", "Цвет рисования");
  FillSwatch = add_swatch("FillSwatch", "Цвет закраски");
  swatches_place_ = ToolBar1->addWidget(swatches);
  swatches_place_->setVisible(false);

  CoordinatesLabel = new QLabel(ToolBar1);
  CoordinatesLabel->setObjectName(QStringLiteral("CoordinatesLabel"));
  CoordinatesLabel->setIndent(kCoordinatesIndent);
  // Wide enough for five digits each, so that the label does not change its size as it counts.
  CoordinatesLabel->setMinimumWidth(
      CoordinatesLabel->fontMetrics().horizontalAdvance(QStringLiteral("X 00000  Y 00000")) +
      2 * kCoordinatesIndent);
  ToolBar1->addWidget(CoordinatesLabel);
  // The legend keeps to the right end, so that the label neither moves when it shows nor pushes
  // it about as the label's text changes.
  auto* spacer = new QWidget(ToolBar1);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ToolBar1->addWidget(spacer);
  auto* legend = new konturin::app::DifferenceLegend(ToolBar1, kSwatchSize);
  legend->setObjectName(QStringLiteral("DifferenceLegend"));
  legend_place_ = ToolBar1->addWidget(legend);
  legend_place_->setVisible(false);
  // The pixel under the pointer stands for other numbers at another zoom.
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { ShowCoordinates(); });
}

void TForm1::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  for (const MenuRow& row : Menus()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(row.caption));
    menu->setObjectName(QString::fromLatin1(row.name));
    for (const CommandRow* command : RowsIn(Commands(), row.name, &CommandRow::menu)) {
      AddMenuItem(menu, command->menu, ActionOf(*command));
    }
  }
}

void TForm1::CreateClientArea() {
  Memo1 = new konturin::app::ScriptEditor();
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  new konturin::app::ScriptHighlighter(Memo1);
  new konturin::app::FaultTooltips(Memo1);
  new konturin::app::ScriptCompleter(Memo1);
  PaintBox1 = new PaintBox(nullptr);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(kSplitterWidth);
  Splitter1->setChildrenCollapsible(true);
  Panel2 = MakePanel(Splitter1, "Panel2", Memo1, QMargins(8, 8, 3, 5));
  Panel1 = MakePanel(Splitter1, "Panel1", PaintBox1, QMargins(8, 8, 7, 4));
  // Narrower than this the left panel snaps shut.
  Panel2->setMinimumWidth(30);
  Splitter1->addWidget(Panel2);
  Splitter1->addWidget(Panel1);
  Splitter1->setCollapsible(1, false);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({kLeftPanelWidth, kClientWidth - kLeftPanelWidth - kSplitterWidth});
  setCentralWidget(Splitter1);
}

void TForm1::CreateFileDialogs() {
  const QString filter = QStringLiteral("Текстовые файлы (*.txt)");
  OpenDialog1 = new QFileDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->setNameFilter(filter);
  OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  // A name that does not exist may be typed; opening it then reports the failure.
  OpenDialog1->setFileMode(QFileDialog::AnyFile);
  OpenDialog1->setViewMode(QFileDialog::Detail);

  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->setNameFilter(filter);
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
  SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
  SaveDialog1->setViewMode(QFileDialog::Detail);

  SavePictureDialog1 = new QFileDialog(this);
  SavePictureDialog1->setObjectName(QStringLiteral("SavePictureDialog1"));
  SavePictureDialog1->setNameFilter(QStringLiteral("Изображения PNG (*.png)"));
  SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SavePictureDialog1->setFileMode(QFileDialog::AnyFile);
  SavePictureDialog1->setDefaultSuffix(QStringLiteral("png"));
  SavePictureDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);
  SavePictureDialog1->setViewMode(QFileDialog::Detail);

  TargetDialog1 = new QFileDialog(this);
  TargetDialog1->setObjectName(QStringLiteral("TargetDialog1"));
  TargetDialog1->setNameFilters({QStringLiteral("Образцы (*.png *.txt)"),
                                 QStringLiteral("Изображения PNG (*.png)"),
                                 QStringLiteral("Текстовые файлы (*.txt)")});
  TargetDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  // As in the open dialog, a typed name that does not exist is reported when it is read.
  TargetDialog1->setFileMode(QFileDialog::AnyFile);
  TargetDialog1->setViewMode(QFileDialog::Detail);
}

void TForm1::SetWindowGeometry() {
  // The menu bar's height depends on the font; the area under it is what keeps its size.
  const int menu_height = menuBar()->sizeHint().height();
  resize(kClientWidth, kClientHeight + menu_height);
  move(318, 232);
}

void TForm1::FormShow(QObject* /*Sender*/) {
  FileName.clear();
  ProgramName = windowTitle();
  UpdateCaption();
  Scale = 1.0;
  passes_->StartAfresh();
  UpdateErrorMark();
}

void TForm1::UpdateCaption() {
  setWindowTitle(FileName.isEmpty() ? ProgramName : FileName + QStringLiteral(" - ") + ProgramName);
}

void TForm1::HelpActionExecute(QObject* /*Sender*/) {
  HelpForm->show();
  HelpForm->raise();
  HelpForm->activateWindow();
}

void TForm1::AboutActionExecute(QObject* /*Sender*/) { AboutForm->exec(); }

bool TForm1::event(QEvent* event) {
  if (event->type() == WM_REPAINTPAINTBOX) {
    RepaintPaintBox(event);
    return true;
  }
  return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The state is set once, when the window first appears, before the first paint.
  if (!shown_) {
    shown_ = true;
    FormShow(this);
    // Typing starts in the editor; left to Qt, the first widget of the tool bar, the zoom
    // slider, would take the keys.
    Memo1->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  TCloseAction action = TCloseAction::caFree;
  FormClose(this, action);
  if (action == TCloseAction::caNone) {
    event->ignore();
  } else {
    event->accept();
  }
}
