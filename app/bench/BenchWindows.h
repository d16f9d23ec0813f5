#pragma once
// The windows the start-up benchmark times beside the program's: a plain Qt main window with an
// MDI area, with or without what any window with texts has. Header-only, so that the benchmark and
// the empty Qt program, which links nothing but Qt Widgets, build the very same window.

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

namespace bench {

// Says "painted" once a widget of the window has painted for the first time, then ends the loop.
// Before it, "child" and the milliseconds from the showing of the window's first MDI child (the
// program's start page, the text of the window with texts) to the end of that paint pass, when
// the window has one, then the milliseconds from the same showing to the pass's first paint
// event, to the first paint event of the child's contents and to the first paint event of a widget
// outside them after that (the end of the pass when none comes). A window that has a child is
// painted when the child's contents were painted in the pass: a first frame without them does not
// count.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {
        qApp->installEventFilter(this);
        // A child that never paints ends with an error rather than keep the benchmark waiting.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !child_ && qobject_cast<QMdiSubWindow*>(watched) &&
            (!window_ || widget->window() == window_)) {
            child_ = static_cast<QMdiSubWindow*>(watched);
            shownAt_.start();
        }
        if (event->type() == QEvent::Paint && !done_ && widget && window_ && widget->window() == window_) {
            const bool content = child_ && child_->widget() &&
                                 (widget == child_->widget() || child_->widget()->isAncestorOf(widget));
            if (child_) {
                const double now = elapsed();
                if (passStart_ < 0) {
                    passStart_ = now;
                }
                if (content && contentStart_ < 0) {
                    contentStart_ = now;
                } else if (!content && contentStart_ >= 0 && contentEnd_ < 0) {
                    contentEnd_ = now;
                }
            }
            if (content) {
                childPainted_ = true;
            }
            if (!pending_) {
                pending_ = true;
                // After this paint pass, with every child widget painted and flushed.
                QTimer::singleShot(0, this, [this] { passEnded(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // A window made after the watcher, which may show its MDI child while it is made.
    void setWindow(QWidget* window) { window_ = window; }

private:
    void passEnded() {
        pending_ = false;
        if (child_ && !childPainted_) {
            passStart_ = contentStart_ = contentEnd_ = -1;
            return;
        }
        done_ = true;
        if (child_) {
            const double end = elapsed();
            std::printf("child %.3f %.3f %.3f %.3f\n", end, passStart_, contentStart_,
                        contentEnd_ < 0 ? end : contentEnd_);
        }
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    double elapsed() const { return static_cast<double>(shownAt_.nsecsElapsed()) / 1e6; }

    QWidget* window_;
    QPointer<QMdiSubWindow> child_;
    bool childPainted_ = false;
    // Milliseconds from the child's showing; negative until seen in the pass that counts.
    double passStart_ = -1;
    double contentStart_ = -1;
    double contentEnd_ = -1;
    bool pending_ = false;
    bool done_ = false;
    QElapsedTimer shownAt_;
};

// An empty QMainWindow with a QMdiArea; `withTexts` adds menus, a toolbar, a status line and a text
// in a child. Runs the loop until the first paint.
inline int runQtWindow(int argc, char** argv, bool withTexts) {
    QApplication app(argc, argv);
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    if (withTexts) {
        for (const char* title :
             {"Arkiv", "Redigera", "Visa", "Klienter", "Blanketter", "Rapporter", "Verktyg", "Hjälp"}) {
            QMenu* menu = frame.menuBar()->addMenu(QString::fromUtf8(title));
            for (int i = 1; i <= 10; ++i) {
                menu->addAction(QStringLiteral("Kommando %1").arg(i));
            }
        }
        QToolBar* bar = frame.addToolBar(QStringLiteral("Verktyg"));
        for (int i = 1; i <= 15; ++i) {
            bar->addAction(QStringLiteral("K%1").arg(i));
        }
        frame.statusBar()->showMessage(QString::fromUtf8("Välkommen"));
        auto* text = new QLabel(QString::fromUtf8("Klienter, deklarationer och byråns rutiner"));
        text->setFont(QFont(QStringLiteral("Arial"), 14));
        area->addSubWindow(text)->showMaximized();
    }
    // The program's frame takes three quarters of the screen until it remembers its place, and
    // opens maximized on a start that remembers none: so does the window with texts, the anchor,
    // which paints as much of the screen as the program's window.
    frame.resize(QGuiApplication::primaryScreen()->availableSize() * 3 / 4);
    FirstPaint watcher(&frame);
    if (withTexts) {
        frame.showMaximized();
    } else {
        frame.show();
    }
    return QApplication::exec();
}

} // namespace bench
