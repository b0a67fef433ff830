#include "platform/qt/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTranslator>
#include <QWindow>

#include <algorithm>

#include "platform/qt/program_style.h"
#include "platform/qt/window_view.h"

namespace morvane::qt {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Room a title bar keeps beside its caption: the window icon and buttons.
constexpr int kTitleBarButtonsWidth = 120;

// The windows were laid out for a 12-pixel CJK font; use one when present.
void ChooseFont(QApplication& app) {
  QFont font = app.font();
  for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
    if (QFontDatabase::families().contains(family)) {
      font.setFamily(family);
      break;
    }
  }
  font.setPixelSize(12);
  app.setFont(font);
}

// Qt's own dialogs and buttons speak the program's language.
void LoadQtTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

// A message box sizes itself to its text; a longer caption would be cut off
// in the title bar, so the box is made wide enough for it and the title
// bar's buttons.
void MakeRoomForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont title = box.font();
  title.setBold(true);
  const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

QMessageBox::Icon ToQt(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::Information:
      return QMessageBox::Information;
    case ui::Icon::Error:
      return QMessageBox::Critical;
    case ui::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QtHost::QtHost(int& argc, char** argv, std::filesystem::path dataDirectory)
    : app_(std::make_unique<QApplication>(argc, argv)),
      dataDirectory_(std::move(dataDirectory)),
      gate_([this](std::uint64_t opening) { return openWindowOf(opening); }) {
  QApplication::setStyle(new ProgramStyle);
  ChooseFont(*app_);
  LoadQtTranslations(*app_);
  // A hidden main window (behind the idle lock) must not end the program
  // when the last visible window closes; the host ends it when no window is open.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(app_.get(), &QCoreApplication::aboutToQuit, [this] { stop(); });
}

QtHost::~QtHost() {
  stop();
  for (auto& open : open_) {
    open.window->setOpen(false);
    open.view->detach();
    delete open.view;
  }
  open_.clear();
  app_.reset();
}

void QtHost::stop() {
  {
    std::lock_guard lock(waitMutex_);
    stopping_ = true;
    waitDone_.notify_all();
  }
  if (onUiThread())
    for (QEventLoop* loop : waitingForAll_) loop->quit();
}

int QtHost::run() { return app_->exec(); }

QtHost::OpenWindow* QtHost::find(const ui::Window& window) {
  auto found = std::find_if(open_.begin(), open_.end(),
                            [&](const OpenWindow& open) { return open.window.get() == &window; });
  return found == open_.end() ? nullptr : &*found;
}

const QtHost::OpenWindow* QtHost::find(const ui::Window& window) const {
  return const_cast<QtHost*>(this)->find(window);
}

std::shared_ptr<ui::Window> QtHost::openWindowOf(std::uint64_t opening) const {
  for (const OpenWindow& open : open_)
    if (open.window->opening() == opening) return open.window;
  return nullptr;
}

QWidget* QtHost::widgetOf(const ui::Window& window) const {
  const OpenWindow* open = find(window);
  return open ? open->view : nullptr;
}

QWidget* QtHost::widgetOf(const ui::Control& control) const {
  const OpenWindow* open = control.window() ? find(*control.window()) : nullptr;
  return open ? open->view->widgetOf(control) : nullptr;
}

bool QtHost::onUiThread() const { return QThread::currentThread() == app_->thread(); }

void QtHost::runAsInput(const ui::Window* window, std::function<void()> action) {
  gate_.post(window, std::move(action));
}

void QtHost::runOnUiThread(std::function<void()> task) {
  QMetaObject::invokeMethod(app_.get(), std::move(task), Qt::QueuedConnection);
}

void QtHost::processEvents() {
  if (onUiThread()) QCoreApplication::processEvents();
}

void QtHost::runAndWait(std::function<void()> task) {
  if (onUiThread()) {
    task();
    return;
  }
  auto done = std::make_shared<bool>(false);
  runOnUiThread([this, task = std::move(task), done] {
    {
      std::lock_guard lock(waitMutex_);
      if (stopping_) return;  // the caller has stopped waiting: nobody is there to answer
    }
    task();
    std::lock_guard lock(waitMutex_);
    *done = true;
    waitDone_.notify_all();
  });
  std::unique_lock lock(waitMutex_);
  waitDone_.wait(lock, [&] { return *done || stopping_; });
}

void QtHost::waitUntilAllShown() {
  HandlerGate::OwnLevel level(gate_);  // the shown window's own input goes on
  while (shownOnly_) {
    {
      std::lock_guard lock(waitMutex_);
      if (stopping_) return;
    }
    QEventLoop loop;
    waitingForAll_.push_back(&loop);
    loop.exec();
    std::erase(waitingForAll_, &loop);
  }
}

void QtHost::runDialog(std::function<void()> dialog) {
  const std::optional<const ui::Window*> origin = onUiThread() ? gate_.handling() : std::nullopt;
  runAndWait([this, dialog = std::move(dialog), origin] {
    if (shownOnly_ && origin != shownOnly_) waitUntilAllShown();
    HandlerGate::Busy busy(gate_);
    dialog();
  });
}

// Dialogs live on the heap, owned by the window in front: a task that runs
// while one waits may close that window, which then takes the dialog along.
void QtHost::messageBox(const std::string& text, const std::string& caption, ui::Icon icon) {
  runDialog([text, caption, icon] {
    QPointer<QMessageBox> box = new QMessageBox(ToQt(icon), Q(caption), Q(text), QMessageBox::Ok,
                                                QApplication::activeWindow());
    box->button(QMessageBox::Ok)->setText("确定");
    MakeRoomForCaption(*box);
    box->exec();
    delete box.data();
  });
}

std::string QtHost::fileDialog(const ui::FileDialog& dialog, bool save) {
  auto chosen = std::make_shared<std::string>();
  runDialog([this, dialog, save, chosen] {
    QPointer<QFileDialog> box = new QFileDialog(QApplication::activeWindow(), Q(dialog.title),
                                                QString::fromStdString(dataDirectory_.string()));
    box->setNameFilter(Q(dialog.filterName) + " (*.txt)");
    box->setDefaultSuffix("txt");
    box->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Gone with its window: exec() then reports a cancel.
    if (box->exec() == QDialog::Accepted && !box->selectedFiles().isEmpty())
      *chosen = box->selectedFiles().first().toStdString();
    delete box.data();
  });
  return *chosen;
}

std::string QtHost::openFileDialog(const ui::FileDialog& dialog) { return fileDialog(dialog, false); }

std::string QtHost::saveFileDialog(const ui::FileDialog& dialog) { return fileDialog(dialog, true); }

std::string QtHost::clipboardText() {
  auto text = std::make_shared<std::string>();
  runAndWait([text] { *text = QGuiApplication::clipboard()->text().toStdString(); });
  return *text;
}

void QtHost::setClipboardText(const std::string& text) {
  runAndWait([text] { QGuiApplication::clipboard()->setText(Q(text)); });
}

void QtHost::open(std::shared_ptr<ui::Window> window, ui::Modality modality) {
  if (!onUiThread()) {
    runAndWait([this, window, modality] { open(window, modality); });
    return;
  }
  if (find(*window)) {
    bringToFront(*window);
    return;
  }
  ui::Window* model = window.get();
  // A modal window stays above the window it was opened over; any other is a
  // window of its own, with its own taskbar entry, which the others can come
  // in front of.
  QWidget* owner = modality == ui::Modality::Modal ? QApplication::activeWindow() : nullptr;
  if (modality == ui::Modality::Modal && !owner && !open_.empty()) owner = open_.front().view;
  auto* view = new WindowView(*model, gate_);
  open_.push_back(OpenWindow{window, view, nullptr});
  model->setOpen(true, modality);
  if (modality == ui::Modality::Modal) view->setWindowModality(Qt::ApplicationModal);
  if (owner) {
    owner->winId();  // both need their native windows for this
    view->winId();
    view->windowHandle()->setTransientParent(owner->windowHandle());
  }
  ui::Rect r = model->geometry();
  if (r.x == ui::Window::kCentred) {
    // Centred, but never with its top left corner off a small screen.
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint place = screen.center() - QPoint(r.width / 2, r.height / 2);
    view->move(std::max(place.x(), screen.left()), std::max(place.y(), screen.top()));
  }
  view->setSuppressed(shownOnly_ && shownOnly_ != model);
  {
    HandlerGate::Busy busy(gate_);
    if (model->onCreated) model->onCreated();
  }

  if (modality != ui::Modality::Modal || !find(*model)) return;
  // Its own input runs while its opener waits, first what came during its
  // created event: that may have closed it already.
  HandlerGate::OwnLevel level(gate_, model->opening());
  if (OpenWindow* open = find(*model)) {
    QEventLoop loop;
    open->modalLoop = &loop;
    loop.exec();
  }
}

void QtHost::close(ui::Window& window) {
  if (!onUiThread()) {
    gate_.post(&window, [this, &window] { close(window); });
    return;
  }
  OpenWindow* found = find(window);
  if (!found) return;
  OpenWindow open = *found;
  open_.erase(open_.begin() + (found - open_.data()));
  // Nothing may stay hidden behind a window that is gone.
  if (&window == shownOnly_) showOnly(nullptr);
  {
    HandlerGate::Busy busy(gate_);
    if (window.onDestroying) window.onDestroying();
  }
  window.setOpen(false);
  open.view->detach();
  open.view->close();
  open.view->deleteLater();
  if (open.modalLoop) open.modalLoop->quit();
  // The caller may be one of the window's own handlers: let the window go later.
  runOnUiThread([kept = open.window] {});
  if (open_.empty()) QCoreApplication::quit();
}

void QtHost::bringToFront(ui::Window& window) {
  if (!onUiThread()) {
    gate_.post(&window, [this, &window] { bringToFront(window); });
    return;
  }
  OpenWindow* open = find(window);
  if (!open) return;
  window.setMinimised(false);
  window.setVisible(true);
  open->view->bringToFront();
}

void QtHost::popupMenu(ui::Menu& menu) {
  if (!onUiThread()) {
    runOnUiThread([this, &menu] { popupMenu(menu); });
    return;
  }
  OpenWindow* open = menu.window() ? find(*menu.window()) : nullptr;
  if (!open) return;
  // Owned by the window's widget, so the menu goes when the window goes.
  auto* popup = new QMenu(open->view);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  // The item's handler runs once Qt is done with the menu, which closes
  // and goes as the handler begins.
  for (int i = 0; i < menu.itemCount(); ++i)
    QObject::connect(popup->addAction(Q(menu.item(i).text)), &QAction::triggered, popup,
                     [this, &menu, i] { gate_.post(menu.window(), [&menu, i] { menu.choose(i); }); });
  popup->popup(QCursor::pos());
}

void QtHost::showOnly(ui::Window* window) {
  if (!onUiThread()) {
    runOnUiThread([this, window] { showOnly(window); });
    return;
  }
  shownOnly_ = window;
  for (OpenWindow& open : open_) open.view->setSuppressed(window && open.window.get() != window);
  if (!window)
    for (QEventLoop* loop : waitingForAll_) loop->quit();
}

}  // namespace morvane::qt
