#include "platform/kit/qt/zProgressDialog.h"

#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zStatusLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

namespace {

// How often the dialog looks at the work's report.
constexpr int kRefreshMs = 100;
// How often work on the dialog's thread lets the windows paint and take their input.
constexpr int kPumpMs = 50;
// How long work on the dialog's thread waits, at the most, for the dialog to reach the screen.
constexpr int kShowMs = 1000;
// The share done, in percent, below which the pace told is mostly the start's and not the work's.
constexpr double kPaceKnownPercent = 1.0;

// The dialogs whose work runs; a box shown during the work stops their clocks.
std::vector<zProgressDialog*>& runningDialogs() {
    static std::vector<zProgressDialog*> running;
    return running;
}

// The main window's progress item, which shows the dialog's value while the dialog runs.
zStatusItemProgBar* statusItem() {
    zMDIAppFrame* frame = zMDIAppFrame::mainFrame();
    return frame && frame->statusLine() ? frame->statusLine()->createProgressItem() : nullptr;
}

void endStatusItem() {
    zMDIAppFrame* frame = zMDIAppFrame::mainFrame();
    if (zStatusItemProgBar* item =
            frame && frame->statusLine() ? frame->statusLine()->progressItem() : nullptr) {
        item->endFollowing();
    }
}

} // namespace

void zProgress::report(const QString& text, double percent) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        text_ = text;
        percent_ = percent;
    }
    if (here_) {
        here_->pump();
    }
}

zProgressDialog::zProgressDialog(QWidget* parent, const QString& title)
    : QDialog(parent), what_(new QLabel(title, this)), step_(new QLabel(this)), bar_(new QProgressBar(this)),
      left_(new QLabel(this)), note_(new QLabel(this)),
      cancel_(new QPushButton(QStringLiteral("Avbryt"), this)), timer_(new QTimer(this)) {
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setAccessibleName(title);
    QFont bold = what_->font();
    bold.setBold(true);
    what_->setFont(bold);
    what_->setWordWrap(true);
    step_->setWordWrap(true);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    // The labels are read by their texts; the bar and the button by their names.
    bar_->setAccessibleName(QStringLiteral("Förlopp"));
    cancel_->setAccessibleName(QStringLiteral("Avbryt"));
    cancel_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what_);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    layout->addWidget(left_);
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
}

zProgressDialog::~zProgressDialog() {
    std::erase(runningDialogs(), this);
}

void zProgressDialog::setClock(Clock clock) {
    clock_ = std::move(clock);
}

void zProgressDialog::startClock() {
    started_ = clock_ ? clock_() : std::chrono::steady_clock::now();
    paused_ = {};
    pauses_ = 0;
    if (std::find(runningDialogs().begin(), runningDialogs().end(), this) == runningDialogs().end()) {
        runningDialogs().push_back(this);
    }
}

void zProgressDialog::pauseClock() {
    if (pauses_++ == 0) {
        pausedAt_ = clock_ ? clock_() : std::chrono::steady_clock::now();
    }
}

void zProgressDialog::resumeClock() {
    if (pauses_ > 0 && --pauses_ == 0) {
        paused_ += (clock_ ? clock_() : std::chrono::steady_clock::now()) - pausedAt_;
    }
}

std::chrono::milliseconds zProgressDialog::workTime() const {
    const auto now = pauses_ > 0 ? pausedAt_ : clock_ ? clock_() : std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - started_ - paused_);
}

zProgressDialog::CBoxShown::CBoxShown() {
    for (zProgressDialog* dialog : runningDialogs()) {
        dialog->pauseClock();
    }
}

zProgressDialog::CBoxShown::~CBoxShown() {
    for (zProgressDialog* dialog : runningDialogs()) {
        dialog->resumeClock();
    }
}

bool zProgressDialog::run(const std::function<void(zProgress&)>& work) {
    zProgress progress;
    progress_ = &progress;
    startClock();
    cancel_->setEnabled(true);
    QEventLoop loop;
    const QMetaObject::Connection ended = connect(timer_, &QTimer::timeout, &loop, [&] {
        if (progress.done_.load()) {
            loop.quit();
        }
    });
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        progress.done_ = true;
    });
    show();
    timer_->start();
    loop.exec();
    worker.join();
    timer_->stop();
    disconnect(ended);
    refresh();
    hide();
    endStatusItem();
    progress_ = nullptr;
    std::erase(runningDialogs(), this);
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !progress.cancelled();
}

bool zProgressDialog::runHere(const std::function<void(zProgress&)>& work) {
    zProgress progress;
    progress.here_ = this;
    progress_ = &progress;
    startClock();
    pumped_ = std::chrono::steady_clock::now();
    cancel_->setEnabled(true);
    // The dialog goes away with the work, however the work ends.
    struct CHide {
        zProgressDialog& dialog;
        ~CHide() {
            dialog.hide();
            endStatusItem();
            dialog.progress_ = nullptr;
            std::erase(runningDialogs(), &dialog);
        }
    } hide{*this};
    show();
    // The work keeps the thread until its first report: the dialog is let onto the screen first,
    // so that it is painted and placed, and a box the work shows is placed over it (a window the
    // window manager has not yet taken is taken to stand at the screen's corner).
    QElapsedTimer shown;
    shown.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpMs);
    } while (windowHandle() && !windowHandle()->isExposed() && shown.elapsed() < kShowMs);
    work(progress);
    return !progress.cancelled();
}

void zProgressDialog::pump() {
    const auto now = std::chrono::steady_clock::now();
    if (now - pumped_ < std::chrono::milliseconds(kPumpMs)) {
        return;
    }
    pumped_ = now;
    refresh();
    QCoreApplication::processEvents();
}

void zProgressDialog::setCancelNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

void zProgressDialog::reject() {
    // The dialog ends when the work does, never before: only the request to stop is passed on.
    if (progress_ && !progress_->cancelled()) {
        progress_->cancelled_ = true;
        cancel_->setEnabled(false);
        left_->setText(QStringLiteral("Avbryter..."));
    }
}

void zProgressDialog::refresh() {
    if (!progress_) {
        return;
    }
    QString text;
    double percent = -1;
    {
        const std::lock_guard<std::mutex> lock(progress_->mutex_);
        text = progress_->text_;
        percent = progress_->percent_;
    }
    step_->setText(text);
    if (percent < 0) {
        // Not known: the bar moves to and fro.
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, 100);
        bar_->setValue(static_cast<int>(std::lround(std::min(percent, 100.0))));
    }
    if (zStatusItemProgBar* item = statusItem()) {
        item->follow(this->percent());
    }
    if (!progress_->cancelled()) {
        left_->setText(timeLeftText(workTime(), percent));
    }
}

QString zProgressDialog::stepText() const {
    return step_->text();
}

int zProgressDialog::percent() const {
    return bar_->maximum() == 0 ? -1 : bar_->value();
}

QString zProgressDialog::timeLeft() const {
    return left_->text();
}

QString zProgressDialog::timeLeftText(std::chrono::milliseconds elapsed, double percent) {
    // Too early, or too little done, to tell the pace of the work.
    if (percent < kPaceKnownPercent || percent >= 100 || elapsed < std::chrono::seconds(2)) {
        return QString();
    }
    const double seconds = static_cast<double>(elapsed.count()) / 1000.0 * (100.0 - percent) / percent;
    if (seconds < 60) {
        const long shown = std::max(5L, std::lround(seconds / 5) * 5);
        return QStringLiteral("Tid kvar: ungefär %1 sekunder").arg(shown);
    }
    const long minutes = std::lround(seconds / 60);
    return minutes == 1 ? QStringLiteral("Tid kvar: ungefär 1 minut")
                        : QStringLiteral("Tid kvar: ungefär %1 minuter").arg(minutes);
}
