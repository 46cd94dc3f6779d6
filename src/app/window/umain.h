#pragma once

#include <QEvent>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "app/window/UserDialogs.h"
#include "document/FileStamp.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineStore.h"
#include "script/SurfacePass.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QToolBar;

namespace konturin::app {
class EditorLines;
class PaintBox;
class PassWorker;
class RecoveryKeeper;
struct FinishedPass;
struct CommandRow;
struct MenuRow;
}  // namespace konturin::app

enum class TCloseAction { caNone, caFree };

// The main window: the script editor, the drawing surface with its zoom, the commands and the
// script document. Every event handler takes the object that raised the event and ignores it.
//
// Its parts carry numbered names, which are also their objectNames (tests find them by these):
//   ToolBar1     the tool bar along the top
//     ToolButton1  "Новый" (NewDocAction)          ToolButton4  "Сохранить" (FileSaveAction)
//     ToolButton2  the separator                    ToolButton3  "Перерисовать" (RedrawAction)
//     TrackBar1    the zoom slider, 1 to 10
//     CoordinatesLabel  the script coordinates of the surface's pixel under the pointer
//   Panel2       the editor's panel, on the left;  Memo1      the script editor in it
//   Splitter1    between the two panels
//   Panel1       the surface's panel, on the right; PaintBox1  the drawing surface in it
//   MainMenu1    the menu bar:
//     MenuItem1  "Файл":    MenuItem2 Новый, MenuItem3 Открыть, MenuItem4 Сохранить,
//                           MenuItem5 Сохранить как, MenuItem14 Сохранить рисунок…
//     MenuItem8  "Вид":     MenuItem11 Увеличить, MenuItem12 Уменьшить, MenuItem13 (separator),
//                           MenuItem9 Перерисовать
//     MenuItem6  "Справка": MenuItem10 О программе, MenuItem7 Помощь
//   OpenDialog1, SaveDialog1  the script's file dialogs; SavePictureDialog1  the picture's
// The commands (…Action) with their captions, keys and places are the rows of Commands(), in
// umain_commands.cpp; each runs the handler named after it (FileOpenAction →
// FileOpenActionExecute).
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Posted after every message box; its handler repaints the drawing surface once more.
  static constexpr QEvent::Type WM_REPAINTPAINTBOX = static_cast<QEvent::Type>(QEvent::User + 101);

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Replaces the real boxes and file dialogs (tests answer them).
  void SetDialogs(std::unique_ptr<konturin::app::UserDialogs> dialogs);

  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& CloseAction);
  void PaintBox1Paint(QObject* Sender);
  void Memo1Change(QObject* Sender);
  void TrackBar1Change(QObject* Sender);

  void NewDocActionExecute(QObject* Sender);
  void FileOpenActionExecute(QObject* Sender);
  // Both return whether the document was written; closing and opening need to know.
  bool FileSaveActionExecute(QObject* Sender);
  bool FileSaveAsActionExecute(QObject* Sender);
  void RedrawActionExecute(QObject* Sender);
  void ZoomInActionExecute(QObject* Sender);
  void ZoomOutActionExecute(QObject* Sender);
  void HelpActionExecute(QObject* Sender);
  void AboutActionExecute(QObject* Sender);
  // Writes the surface, exactly as it shows, to a PNG file; the document is not touched.
  void SavePictureActionExecute(QObject* Sender);

  void UpdateCaption();
  bool LoadFromFile(const QString& TheFileName);
  bool SaveToFile(const QString& TheFileName);
  void ShowError(const QString& S);
  void RepaintPaintBox(QEvent* Msg);
  void ShowCodeError();

  // Offers back, newest first, the unsaved work that windows which ended without closing left
  // in recovery copies (umain_recovery.cpp); the program calls it once, at start-up.
  void OfferRecoveredDocuments();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TForm1TestAccess;
  friend class TForm1BenchAccess;

  // The command table and the menus of the menu bar (umain_commands.cpp).
  static std::span<const konturin::app::CommandRow> Commands();
  static std::span<const konturin::app::MenuRow> Menus();

  void CreateActions();
  QAction* ActionOf(const konturin::app::CommandRow& row) const;
  void CreateToolBar();
  void CreateMenus();
  void CreateClientArea();
  void CreateFileDialogs();
  void SetWindowGeometry();
  void ConnectSurfacePointer();
  void AcceptFileDrops();

  // The pointer over the surface (umain_surface.cpp).
  void ShowCoordinates();
  void InsertCoordinates(QPoint pixel);
  void ZoomByWheel(int notches);
  // The script value whose scaled point lies nearest to `pixel` at the current zoom.
  int ScriptCoordinate(int pixel) const;

  // Opening a document without the open dialog (umain_documents.cpp, umain_drop.cpp).
  void OpenDocument(const QString& path);
  void OpenDroppedFile(const QString& path);
  // The one local file a drag carries; nothing for several files, text or anything else.
  static std::optional<QString> DroppedFile(const QMimeData* data);
  // Takes a drag of one local file, wherever over the window it is; false leaves the event be.
  bool TakeFileDrag(QEvent* event);

  bool SavePictureToFile(const QString& path);

  // Asks "Сохранить изменения?" when the document has changed; false when the user stopped,
  // or chose to save and the save did not happen.
  bool SaveChangesIfWanted(QObject* Sender);
  void SetEditorLines(const QStringList& lines);

  // The passes behind the paints (umain_passes.cpp). A paint whose pass would start from the
  // inputs and state of the pass on the surface shows that pass's picture again; a short pass
  // runs at once; a long one runs on the worker, and the surface shows the last picture until
  // it is done.
  void StartPass(konturin::script::PassRequest request);
  // `in_paint`: the paint that waited for it shows it; otherwise the surface is repainted.
  void TakeFinishedPass(bool in_paint);
  void AdoptPass(konturin::app::FinishedPass finished);
  // Waits for the pass on the worker, if any, and puts its picture on the surface.
  void FinishPendingPass();
  konturin::script::CarriedState StateToCarry() const;
  void Carry(const konturin::script::CarriedState& state);

  void ForgetErrorLine();
  void UpdateErrorMark();
  QString AbsoluteName(const QString& name) const;

  // Shows the document just put into the editor, named `name`, from the start
  // (umain_documents.cpp).
  void ShowDocument(const QString& name, bool changed);

  // The document's safety nets (umain_recovery.cpp).
  // Starts keeping copies of unsaved work in `folder` (tests give a folder of their own).
  void KeepRecoveryCopies(const QString& folder);
  // False when the file was changed by someone else since the window last loaded or saved it,
  // and the user does not want it overwritten.
  bool MayOverwrite(const QString& path);

  QToolBar* ToolBar1 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLabel* CoordinatesLabel = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QWidget* Panel1 = nullptr;
  konturin::app::PaintBox* PaintBox1 = nullptr;

  QAction* FileOpenAction = nullptr;
  QAction* FileSaveAction = nullptr;
  QAction* FileSaveAsAction = nullptr;
  QAction* NewDocAction = nullptr;
  QAction* HelpAction = nullptr;
  QAction* RedrawAction = nullptr;
  QAction* AboutAction = nullptr;
  QAction* ZoomInAction = nullptr;
  QAction* ZoomOutAction = nullptr;

  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  QFileDialog* SavePictureDialog1 = nullptr;

  QString FileName;
  QString ProgramName;
  bool MemoChanged = false;
  // Holds FillColor, ErrorLineNum, ErrorText and Scale.
  konturin::script::DrawingPass pass_;

  std::unique_ptr<konturin::app::UserDialogs> dialogs_;
  konturin::app::EditorLines* lines_ = nullptr;
  // The canvas's pen, brush and current point, which carry over from one pass to the next.
  konturin::raster::CanvasState canvas_state_;
  bool shown_ = false;
  int marked_line_ = -1;
  // The paints that have drawn the script, whether their pass ran or its picture was reused.
  int pass_count_ = 0;
  int passes_run_ = 0;

  struct PassOnSurface {
    konturin::script::PassRequest request;
    konturin::script::CarriedState end;
    // A pass that reported a fault must run again to report it again.
    bool reusable = false;
  };
  struct PassOnWorker {
    std::uint64_t id = 0;
    konturin::script::PassRequest request;
    // The error line was forgotten after the paint that started it; it stays forgotten.
    bool forget_error_line = false;
  };
  std::optional<PassOnSurface> on_surface_;
  std::optional<PassOnWorker> on_worker_;
  // The paint after a pass finished on the worker shows that pass's picture.
  bool show_finished_ = false;
  std::uint64_t last_job_id_ = 0;
  konturin::raster::Surface spare_surface_;
  // What a line costs, learnt from the passes that ran: it tells a short pass from a long one.
  double seconds_per_line_ = 2e-6;
  // A pass expected to take longer than this runs on the worker ...
  std::chrono::milliseconds inline_limit_{8};
  // ... and a paint waits this long for it, if it is expected to be done by then.
  std::chrono::milliseconds wait_limit_{40};
  std::unique_ptr<konturin::app::PassWorker> worker_;
  std::unique_ptr<konturin::app::RecoveryKeeper> recovery_;
  // What the document's file held when the window last loaded or saved it.
  std::optional<konturin::document::FileStamp> disk_stamp_;
  // The surface's pixel under the pointer; nothing while the pointer is elsewhere.
  std::optional<QPoint> pointer_pixel_;
};

extern TForm1* Form1;
