#include "platform/qt/window_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "platform/qt/caption_button.h"
#include "platform/qt/handler_gate.h"
#include "platform/qt/list_table.h"

namespace morvane::qt {

// Gathers the model's changes from any thread and hands them to the view on
// the GUI thread, one delivery for many changes.
class ChangeSink : public ui::WindowObserver, public std::enable_shared_from_this<ChangeSink> {
 public:
  static constexpr qint64 kMinimumGapMs = 16;

  explicit ChangeSink(WindowView* view) : view_(view) { sinceDelivery_.start(); }

  void changed(ui::Control* control) override {
    std::lock_guard lock(mutex_);
    if (control)
      controls_.insert(control);
    else
      window_ = true;
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [sink = shared_from_this()] { sink->deliver(); },
        Qt::QueuedConnection);
  }

  void detach() { view_ = nullptr; }  // GUI thread

 private:
  void deliver() {  // GUI thread
    qint64 elapsed = sinceDelivery_.elapsed();
    if (elapsed < kMinimumGapMs) {
      QTimer::singleShot(kMinimumGapMs - elapsed, QCoreApplication::instance(),
                         [sink = shared_from_this()] { sink->deliver(); });
      return;
    }
    std::vector<ui::Control*> controls;
    bool window;
    {
      std::lock_guard lock(mutex_);
      controls.assign(controls_.begin(), controls_.end());
      controls_.clear();
      window = window_;
      window_ = false;
      posted_ = false;
    }
    sinceDelivery_.restart();
    if (view_) view_->apply(controls, window);
  }

  WindowView* view_;  // GUI thread only
  QElapsedTimer sinceDelivery_;
  std::mutex mutex_;
  std::unordered_set<ui::Control*> controls_;
  bool window_ = false;
  bool posted_ = false;
};

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Multi-line boxes show lines; the model keeps CR LF line ends, as the
// exchange texts that pass through these boxes have them.
QString ForDisplay(const std::string& text) { return Q(text).replace("\r\n", "\n"); }
std::string FromDisplay(const QString& text) {
  QString lines = text;
  return lines.replace("\n", "\r\n").toStdString();
}

// A divider bar: decoration only, so a click on it reaches what lies under it.
class DividerBar : public QFrame {
 public:
  DividerBar(const ui::Splitter& model, QWidget* parent) : QFrame(parent) {
    setFrameShape(model.orientation() == ui::Orientation::Vertical ? QFrame::VLine : QFrame::HLine);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
};

void ApplyStyle(QWidget* widget, const ui::Style& style) {
  QFont font = widget->font();
  if (style.pointSize > 0) font.setPointSize(style.pointSize);
  font.setBold(style.bold);
  widget->setFont(font);
  if (style.textColour != ui::kDefaultColour) {
    QPalette palette = widget->palette();
    QColor colour = QColor::fromRgb(style.textColour);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      palette.setColor(role, colour);
    widget->setPalette(palette);
  }
}

// Position, size, visibility, enabled state and look: what every control has.
void SyncCommon(const ui::Control& model, QWidget* widget, ui::Style& shownStyle) {
  ui::Rect r = model.geometry();
  if (widget->geometry() != QRect(r.x, r.y, r.width, r.height))
    widget->setGeometry(r.x, r.y, r.width, r.height);
  if (widget->isHidden() == model.visible()) widget->setVisible(model.visible());
  widget->setEnabled(model.enabled());
  ui::Style style = model.style();
  if (!(style == shownStyle)) {
    ApplyStyle(widget, style);
    shownStyle = style;
  }
}

const char* kPictureButtonLook =
    "QPushButton { border: 1px solid #7a9cc6; border-radius: 3px; padding: 2px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:1 #dde6f2); }"
    "QPushButton:hover { background: #e8f0fb; }"
    "QPushButton:disabled { color: #8a8a8a; }";
const char* kHighlightedLook =
    "QPushButton { border: 1px solid #1f5fa8; border-radius: 3px; padding: 2px; color: white;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4b8fe0, stop:1 #1f66c1); }";

}  // namespace

WindowView::WindowView(ui::Window& model, HandlerGate& gate) : model_(model), gate_(gate) {
  switch (model.frame()) {
    case ui::Frame::Normal:
      setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowCloseButtonHint);
      break;
    case ui::Frame::TitleOnly:
      setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      break;
    case ui::Frame::None:
      setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
      break;
  }
  for (ui::Control* control : model.controls()) bind(*control);
  std::vector<ui::Control*> all(model.controls().begin(), model.controls().end());
  apply(all, true);
  sink_ = std::make_shared<ChangeSink>(this);
  model.setObserver(sink_);
  // Changes between the first sync and the observer's arrival.
  apply(all, true);
}

WindowView::~WindowView() { detach(); }

void WindowView::detach() {
  if (detached_) return;
  detached_ = true;
  model_.setObserver(nullptr);
  sink_->detach();
  for (QObject* helper : helpers_)
    if (auto* timer = qobject_cast<QTimer*>(helper)) timer->stop();
}

QWidget* WindowView::widgetOf(const ui::Control& control) const {
  auto found = bindings_.find(&control);
  return found == bindings_.end() ? nullptr : found->second.widget;
}

void WindowView::apply(const std::vector<ui::Control*>& controls, bool window) {
  if (detached_) return;
  for (ui::Control* control : controls) {
    auto found = bindings_.find(control);
    if (found != bindings_.end()) found->second.sync();
  }
  if (window) syncWindow();
}

void WindowView::syncWindow() {
  setWindowTitle(Q(model_.title()));
  ui::Rect r = model_.geometry();
  if (size() != QSize(r.width, r.height)) setFixedSize(r.width, r.height);
  if (r.x != ui::Window::kCentred && pos() != QPoint(r.x, r.y)) move(r.x, r.y);
  if (!model_.isOpen()) return;  // the host shows the window when it opens
  showAsModelSays();
}

void WindowView::showAsModelSays() {
  if (!model_.visible() || suppressed_) {
    if (isVisible()) hide();
  } else if (model_.minimised()) {
    if (!isMinimized() || !isVisible()) showMinimized();
  } else if (isMinimized() || !isVisible()) {
    bringToFront();
  }
}

void WindowView::setSuppressed(bool suppressed) {
  suppressed_ = suppressed;
  showAsModelSays();
}

void WindowView::bringToFront() {
  if (suppressed_) return;
  // A window once minimised by the program and restored by the window
  // manager still asks, when it is shown again, to start minimised (its
  // initial-state hint): going through minimised to normal while it is
  // hidden sets that hint back.
  if (QWindow* native = windowHandle(); native && !isVisible()) {
    native->setWindowStates(Qt::WindowMinimized);
    native->setWindowStates(Qt::WindowNoState);
  }
  showNormal();
  raise();
  activateWindow();
}

void WindowView::deliver(std::function<void()> action) { gate_.post(&model_, std::move(action)); }

void WindowView::bind(ui::Control& control) {
  QWidget* parent = this;
  if (control.parent()) parent = bindings_.at(control.parent()).widget;
  auto style = std::make_shared<ui::Style>();
  Binding binding;

  // Each branch makes the widget, wires the user's input to the model's user
  // actions and says how the widget follows the model.
  if (auto* timer = dynamic_cast<ui::Timer*>(&control)) {
    auto* qtimer = new QTimer(this);
    helpers_.push_back(qtimer);
    // At most one tick waits for its turn: a handler that waits long does
    // not come back to a pile of them. The tick keeps the run it fell due
    // in, so a handler that stops the timer meanwhile drops it.
    auto tickWaiting = std::make_shared<bool>(false);
    connect(qtimer, &QTimer::timeout, this, [this, timer, tickWaiting] {
      if (*tickWaiting) return;
      *tickWaiting = true;
      deliver([timer, tickWaiting, run = timer->run()] {
        *tickWaiting = false;
        timer->tick(run);
      });
    });
    binding.sync = [timer, qtimer] {
      int interval = timer->interval();
      if (interval <= 0)
        qtimer->stop();
      else if (!qtimer->isActive() || qtimer->interval() != interval)
        qtimer->start(interval);
    };
    bindings_[&control] = std::move(binding);
    return;
  }
  if (dynamic_cast<ui::Menu*>(&control)) {
    bindings_[&control] = Binding{nullptr, [] {}};  // shown by the host when it pops up
    return;
  }

  std::function<void()> sync;
  QWidget* widget = nullptr;
  if (auto* button = dynamic_cast<ui::Button*>(&control)) {
    auto* w = new CaptionButton(parent);
    connect(w, &QPushButton::clicked, this, [this, button] { deliver([button] { button->click(); }); });
    auto* picture = dynamic_cast<ui::PictureButton*>(button);
    if (picture) w->setFocusPolicy(Qt::NoFocus);
    sync = [button, picture, w] {
      w->setText(Q(button->text()));
      if (!picture) return;
      QString look = picture->highlighted() ? kHighlightedLook : kPictureButtonLook;
      if (w->styleSheet() != look) w->setStyleSheet(look);
    };
    widget = w;
  } else if (auto* check = dynamic_cast<ui::CheckBox*>(&control)) {
    QAbstractButton* w;
    if (dynamic_cast<ui::RadioButton*>(check)) {
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);  // the model keeps each group exclusive
      w = radio;
    } else {
      w = new QCheckBox(parent);
    }
    sync = [check, w] {
      w->setText(Q(check->text()));
      w->setChecked(check->checked());
    };
    connect(w, &QAbstractButton::clicked, this, [this, check, sync] {
      deliver([check, sync] {
        check->click();
        sync();  // a click on the checked radio button must not leave it unchecked
      });
    });
    widget = w;
  } else if (auto* edit = dynamic_cast<ui::EditBox*>(&control)) {
    if (edit->mode() == ui::EditMode::MultiLine) {
      auto* w = new QPlainTextEdit(parent);
      auto shown = std::make_shared<std::string>();
      connect(w, &QPlainTextEdit::textChanged, this, [edit, w, shown] {
        *shown = FromDisplay(w->toPlainText());
        edit->setText(*shown);
      });
      sync = [edit, w, shown] {
        std::string text = edit->text();
        if (text == *shown) return;
        *shown = text;
        QSignalBlocker block(w);
        w->setPlainText(ForDisplay(text));
      };
      widget = w;
    } else {
      auto* w = new QLineEdit(parent);
      if (edit->mode() == ui::EditMode::Password) w->setEchoMode(QLineEdit::Password);
      // The field never cuts a text: it shows what the model holds, and a
      // long paste reaches the model whole, which refuses it with a word
      // when it is over the box's limit.
      w->setMaxLength(std::numeric_limits<int>::max());
      connect(w, &QLineEdit::textEdited, this, [edit](const QString& text) { edit->edit(text.toStdString()); });
      sync = [edit, w] {
        QString text = Q(edit->text());
        if (w->text() != text) w->setText(text);
      };
      widget = w;
    }
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
    auto* w = new QComboBox(parent);
    w->setEditable(combo->editable());
    w->setMaxVisibleItems(20);
    auto itemsShown = std::make_shared<std::uint64_t>(~std::uint64_t{0});
    connect(w, &QComboBox::activated, this,
            [this, combo](int index) { deliver([combo, index] { combo->select(index); }); });
    if (combo->editable())
      connect(w, &QComboBox::editTextChanged, this,
              [combo](const QString& text) { combo->setText(text.toStdString()); });
    sync = [combo, w, itemsShown] {
      QSignalBlocker block(w);
      if (*itemsShown != combo->itemsVersion()) {
        *itemsShown = combo->itemsVersion();
        w->clear();
        for (const auto& item : combo->items()) w->addItem(Q(item));
      }
      if (w->currentIndex() != combo->currentIndex()) w->setCurrentIndex(combo->currentIndex());
      if (combo->editable() && w->currentText() != Q(combo->text()))
        w->setEditText(Q(combo->text()));
    };
    widget = w;
  } else if (auto* group = dynamic_cast<ui::GroupBox*>(&control)) {
    auto* w = new QGroupBox(parent);
    sync = [group, w] { w->setTitle(Q(group->text())); };
    widget = w;
  } else if (dynamic_cast<ui::PictureBox*>(&control)) {
    auto* w = new QFrame(parent);
    w->setAutoFillBackground(true);  // a panel covers what lies under it
    sync = [] {};
    widget = w;
  } else if (auto* bar = dynamic_cast<ui::ProgressBar*>(&control)) {
    auto* w = new QProgressBar(parent);
    w->setTextVisible(false);
    sync = [bar, w] {
      w->setRange(bar->minimum(), bar->maximum());
      w->setValue(bar->value());
    };
    widget = w;
  } else if (auto* list = dynamic_cast<ui::ListView*>(&control)) {
    auto* w = new ListTable(*list, parent, [this](std::function<void()> action) { deliver(std::move(action)); });
    sync = [w] { w->sync(); };
    widget = w;
  } else if (auto* splitter = dynamic_cast<ui::Splitter*>(&control)) {
    widget = new DividerBar(*splitter, parent);
    sync = [] {};
  } else {  // a label, or a control known only as a Control: its text
    auto* w = new QLabel(parent);
    // Captions are laid over the controls they name: a click goes through.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sync = [&control, w] {
      QString text = ForDisplay(control.text());
      if (w->text() != text) w->setText(text);
    };
    widget = w;
  }
  widget->setObjectName(Q(control.id()));
  binding.widget = widget;
  binding.sync = [&control, widget, style, sync = std::move(sync)] {
    SyncCommon(control, widget, *style);
    sync();
  };
  bindings_[&control] = std::move(binding);
}

void WindowView::closeEvent(QCloseEvent* event) {
  if (detached_) {
    event->accept();
    return;
  }
  // The host decides: it runs the window's onDestroying and takes it down.
  event->ignore();
  if (model_.frame() != ui::Frame::TitleOnly) model_.askToClose();
}

void WindowView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !detached_)
    model_.setMinimised(isMinimized());
  QWidget::changeEvent(event);
}

void WindowView::moveEvent(QMoveEvent* event) {
  if (!detached_ && isVisible()) model_.setPosition(pos().x(), pos().y());
  QWidget::moveEvent(event);
}

// A window without a title bar is dragged by its background.
void WindowView::mousePressEvent(QMouseEvent* event) {
  if (model_.frame() == ui::Frame::None && event->button() == Qt::LeftButton) {
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
  QWidget::mousePressEvent(event);
}

void WindowView::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton))
    move(event->globalPosition().toPoint() - dragOffset_);
  QWidget::mouseMoveEvent(event);
}

void WindowView::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace morvane::qt
