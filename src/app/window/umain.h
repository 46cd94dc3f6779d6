#pragma once

#include <QEvent>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "app/editor/LineHint.h"
#include "app/window/UserDialogs.h"
#include "document/FileStamp.h"
#include "document/RecoveryFolder.h"
#include "script/SurfacePass.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMimeData;
class QPainter;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QTimer;
class QToolBar;

namespace konturin::app {
class AnyKeyWatch;
class ColourSwatch;
class EditorLines;
class PaintBox;
class PassScheduler;
class RecoveryKeeper;
class TargetPicture;
struct CommandRow;
struct MenuRow;
}  // namespace konturin::app

namespace konturin::raster {
class Surface;
}  // namespace konturin::raster

enum class TCloseAction { caNone, caFree };

// The main window: the script editor, the drawing surface with its zoom, the commands and the
// script document. Every event handler takes the object that raised the event and ignores it.
//
// Its parts carry numbered names, which are also their objectNames (tests find them by these):
//   ToolBar1     the tool bar along the top
//     ToolButton1  "Новый" (NewDocAction)          ToolButton4  "Сохранить" (FileSaveAction)
//     ToolButton2  the separator                    ToolButton3  "Перерисовать" (RedrawAction)
//     TrackBar1    the zoom slider, 1 to 10
//     Swatches     in step mode: PenSwatch and FillSwatch, the pen's and the fill's colour
//                  after the cursor's line
//     CoordinatesLabel  the script coordinates of the surface's pixel under the pointer and the
//                  line that wrote it; in step mode also the message of a faulty line; while
//                  the recovery copy cannot be written, that and why; while the editor's
//                  cursor is on the faulty line, its hint
//   Panel2       the editor's panel, on the left;  Memo1      the script editor in it
//   Splitter1    between the two panels
//   Panel1       the surface's panel, on the right; PaintBox1  the drawing surface in it
//   MainMenu1    the menu bar:
//     MenuItem1  "Файл":    MenuItem2 Новый, MenuItem3 Открыть, MenuItem4 Сохранить,
//                           MenuItem5 Сохранить как, MenuItem14 Сохранить рисунок…,
//                           MenuItem24 (separator), MenuItem25 Образец…,
//                           MenuItem26 Убрать образец, MenuItem28 (separator),
//                           MenuItem29 Печать…
//     MenuItem8  "Вид":     MenuItem11 Увеличить, MenuItem12 Уменьшить, MenuItem13 (separator),
//                           MenuItem9 Перерисовать, MenuItem15 (separator),
//                           MenuItem16 Показывать строку на рисунке, MenuItem17 (separator),
//                           MenuItem18 По шагам, MenuItem19 Следующая строка,
//                           MenuItem20 Предыдущая строка, MenuItem21 Воспроизвести,
//                           MenuItem22 (separator), MenuItem23 Сетка,
//                           MenuItem27 Показывать различия
//     MenuItem6  "Справка": MenuItem10 О программе, MenuItem7 Помощь
//   OpenDialog1, SaveDialog1  the script's file dialogs; SavePictureDialog1  the picture's;
//                TargetDialog1  the target's
//   PlayTimer1   moves the cursor a line down at each tick while "Воспроизвести" plays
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
  // The lines on the picture (umain_steps.cpp). Checkable: each reads whether it is now on.
  // Fades everything but what the cursor's line drew, and marks the point it left.
  void ShowLineActionExecute(QObject* Sender);
  // Shows the script up to the cursor's line, as a pass that starts afresh draws it.
  void StepActionExecute(QObject* Sender);
  void NextLineActionExecute(QObject* Sender);
  void PreviousLineActionExecute(QObject* Sender);
  // Moves the cursor down a line at a time until the end or a key; again: stops.
  void PlayActionExecute(QObject* Sender);
  // The lesson's tools (umain_lesson.cpp). Checkable: lays the grid of script coordinates over
  // the picture, or takes it away.
  void GridActionExecute(QObject* Sender);
  // Loads a target picture, a PNG or a script, shown through the picture with the match in the
  // label; the document is not touched.
  void TargetActionExecute(QObject* Sender);
  void DropTargetActionExecute(QObject* Sender);
  // Checkable: the picture's differences from the target instead of the target showing through.
  void DifferencesActionExecute(QObject* Sender);
  // Prints the document's name, the picture and the script with its line numbers
  // (umain_print.cpp).
  void PrintActionExecute(QObject* Sender);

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
  // The hint of the faulty line the window marks, while the editor's cursor is on it.
  QString CursorLineHint();
  void InsertCoordinates(QPoint pixel);
  void ZoomByWheel(int notches);
  // The record of the picture is wanted while the pointer is over it or the cursor's line is
  // shown on it.
  void UpdateRecordWanted();
  // Ctrl+click: the cursor to the line that wrote the pixel; nothing where none did.
  void GoToLineAt(QPoint pixel);

  // The lines on the picture (umain_steps.cpp).
  // The editor's cursor line, counted from 1.
  int CursorLine() const;
  void Memo1CursorMoved();
  // In step mode: the surface shows the script up to the cursor's line, now.
  void StepToCursor();
  // What the surface shows changed, or what is known of it (its record, the end state).
  void ShownChanged();
  // The surface's accessible description: its picture in words, for screen readers
  // (umain_passes.cpp). Told at once while an accessibility client listens, so that it hears of
  // the change; otherwise when first asked for (SurfaceDescription).
  void DescribeSurface();
  QString SurfaceDescription();
  // The swatches' colours and whether they show.
  void UpdateSwatches();

  // What the screen shows over the picture, layer by layer (umain_overlay.cpp).
  void PaintOverlay(QPainter& painter);
  // The grid's numbers along the top and left edges, over everything else.
  void PaintGridLabels(QPainter& painter, const konturin::raster::Surface& picture);

  // The target (umain_lesson.cpp).
  // What the picture on the surface was drawn with (before the first paint: what it will be).
  konturin::script::PassInputs ShownInputs();
  // The target as it is to be held against the picture on the surface.
  const konturin::raster::Surface& ShownTarget();
  // "совпадение 97,3 %, частей 6 из 9" for the picture on the surface, worked out once for each
  // picture.
  QString MatchText();
  void UpdateTargetActions();
  // The differences' legend shows while they do.
  void UpdateLegend();
  // A new target, or one the window holds, as it will be drawn on the drawing thread.
  std::unique_ptr<konturin::app::TargetPicture> MakeTarget();
  // Takes what the target's drawing thread finished (umain_lesson.cpp).
  void TakeTargetDrawing();
  void ShowTarget(std::unique_ptr<konturin::app::TargetPicture> target);
  // Moves the cursor to the start of the line `lines` away; false when there is none.
  bool MoveCursorByLines(int lines);
  void StopPlaying();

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

  // The passes behind the paints (umain_passes.cpp): the scheduler, wired to the surface.
  void CreatePassScheduler();
  // What a paint's pass depends on besides the carried state, as the window stands.
  konturin::script::PassInputs SurfaceInputs();

  void ForgetErrorLine();
  void UpdateErrorMark();
  QString AbsoluteName(const QString& name) const;

  // Shows the document just put into the editor, named `name`, from the start
  // (umain_documents.cpp).
  void ShowDocument(const QString& name, bool changed);

  // The document's safety nets (umain_recovery.cpp).
  // Starts keeping copies of unsaved work in `folder` (tests give a folder of their own).
  void KeepRecoveryCopies(const QString& folder);
  std::optional<konturin::document::RecoveryCopy> LoadRecoveredDocument(
      const konturin::document::RecoveryFolder::Orphan& orphan);
  // False when the file was changed by someone else since the window last loaded or saved it,
  // and the user does not want it overwritten.
  bool MayOverwrite(const QString& path);

  QToolBar* ToolBar1 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLabel* CoordinatesLabel = nullptr;
  konturin::app::ColourSwatch* PenSwatch = nullptr;
  konturin::app::ColourSwatch* FillSwatch = nullptr;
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
  QAction* ShowLineAction = nullptr;
  QAction* StepAction = nullptr;
  QAction* NextLineAction = nullptr;
  QAction* PreviousLineAction = nullptr;
  QAction* PlayAction = nullptr;
  QAction* GridAction = nullptr;
  QAction* TargetAction = nullptr;
  QAction* DropTargetAction = nullptr;
  QAction* DifferencesAction = nullptr;
  QTimer* PlayTimer1 = nullptr;

  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  QFileDialog* SavePictureDialog1 = nullptr;
  QFileDialog* TargetDialog1 = nullptr;

  QString FileName;
  QString ProgramName;
  bool MemoChanged = false;
  // The zoom of the passes, a whole number from 1 to 10.
  double Scale = 1.0;

  std::unique_ptr<konturin::app::UserDialogs> dialogs_;
  konturin::app::EditorLines* lines_ = nullptr;
  bool shown_ = false;
  int marked_line_ = -1;
  // Every paint's pass, and the state the passes carry: FillColor, ErrorLineNum and the rest
  // (Carried()), and the last fault's ErrorText.
  std::unique_ptr<konturin::app::PassScheduler> passes_;
  std::unique_ptr<konturin::app::RecoveryKeeper> recovery_;
  // What the document's file held when the window last loaded or saved it.
  std::optional<konturin::document::FileStamp> disk_stamp_;
  // Why the last recovery copy could not be written, shown in CoordinatesLabel until one is.
  std::optional<QString> recovery_failure_;
  // The surface's pixel under the pointer; nothing while the pointer is elsewhere.
  std::optional<QPoint> pointer_pixel_;
  // A Ctrl+click that waits for the record of the picture.
  std::optional<QPoint> pending_click_;
  // Inside PaintBox1Paint: the overlay is drawn right after it anyway.
  bool painting_ = false;
  // Whether the surface's accessible description tells the picture on it now.
  bool description_told_ = false;
  // The cursor's line the overlay or the step picture was last asked for; 0: none yet.
  int shown_line_ = 0;
  // The tool bar's place of the swatches, which show only in step mode.
  QAction* swatches_place_ = nullptr;
  // The tool bar's place of the differences' legend, at the right end of the status row.
  QAction* legend_place_ = nullptr;
  // What "Воспроизвести" stops at.
  konturin::app::AnyKeyWatch* play_keys_ = nullptr;
  // The picture with what is drawn over it on the screen, kept between paints.
  std::unique_ptr<konturin::raster::Surface> overlay_;
  // The picture the learner draws towards; null while there is none.
  std::unique_ptr<konturin::app::TargetPicture> target_;
  // A script target whose first drawing runs: it takes target_'s place once it has drawn
  // without a fault. Its file, for the message when it has not.
  std::unique_ptr<konturin::app::TargetPicture> coming_target_;
  QString coming_target_path_;
  // The match of the picture on the surface, and what it was worked out for.
  struct ShownMatch {
    std::optional<konturin::script::PassRequest> picture;
    std::uint64_t target_version = 0;
    QString text;
  };
  std::optional<ShownMatch> match_;
  konturin::app::BlockHint line_hint_;
};

extern TForm1* Form1;
