#pragma once
// The program's progress dialog for a long piece of work: what it does, how far it has come, the
// time left once it can be told, and "Avbryt". The work runs on a thread of its own while the
// dialog keeps every window painting and takes the input of the others (it is modal to the
// application); it reads the cancel flag and reports its step as it goes, through an object
// without a widget, so that the data layers do their part with a flag and a callback of their own.
// Avbryt, Escape and the close box ask the work to stop; the dialog stays until it has.
// Work that must stay on the dialog's thread (it writes through the window's database connection,
// or asks questions in boxes of its own) runs there instead, and each report it makes paints the
// dialog and takes the input waiting, Avbryt with it.

#include <QDialog>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class zProgressDialog;

// What the work sees of the dialog; every member may be used from any thread.
class zProgress {
public:
    const std::atomic<bool>& cancelFlag() const { return cancelled_; }
    bool cancelled() const { return cancelled_.load(); }
    // The step's text and the percentage done (0 to 100); a negative percentage when it cannot
    // be told.
    void report(const QString& text, double percent);

private:
    friend class zProgressDialog;
    // The dialog the work runs under on the dialog's own thread; null for work on a thread of its own.
    zProgressDialog* here_ = nullptr;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    QString text_;
    double percent_ = -1;
};

class zProgressDialog : public QDialog {
public:
    // `title` says what the work does: the dialog's caption and its first line.
    zProgressDialog(QWidget* parent, const QString& title);
    ~zProgressDialog() override;

    // Shows the dialog and runs the work on a thread of its own; returns when the work has
    // returned, the dialog hidden again. False when Avbryt was chosen. What the work throws is
    // thrown here, on the dialog's thread.
    bool run(const std::function<void(zProgress&)>& work);
    // The same with the work on this thread: its reports keep the windows painting.
    bool runHere(const std::function<void(zProgress&)>& work);

    // What Avbryt leaves behind ("Ingenting ändras i databasen om du avbryter."), shown above it.
    void setCancelNote(const QString& note);

    // As Avbryt: asks the work to stop.
    void reject() override;

    QString stepText() const;
    // The bar's value; -1 while the percentage is not known.
    int percent() const;
    QString timeLeft() const;
    QPushButton* cancelButton() const { return cancel_; }

    // "Tid kvar: ungefär …" after `elapsed` at `percent` done; empty while it cannot be told (too
    // early, or too little done to tell the pace).
    static QString timeLeftText(std::chrono::milliseconds elapsed, double percent);

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The clock the work's time is taken by: the steady clock unless another is given (a test's).
    void setClock(Clock clock);
    // The time the work has run, without the time a box shown during it stood waiting for an answer.
    std::chrono::milliseconds workTime() const;

    // While one lives, a box asks the user something during the work: the time it stands is not the
    // work's, and the clocks of the dialogs running stand still.
    class CBoxShown {
    public:
        CBoxShown();
        ~CBoxShown();
        CBoxShown(const CBoxShown&) = delete;
        CBoxShown& operator=(const CBoxShown&) = delete;
    };

private:
    friend class zProgress;
    void refresh();
    // A report of work on this thread: the dialog shown anew and the input taken, now and then.
    void pump();
    void startClock();
    void pauseClock();
    void resumeClock();

    QLabel* what_;
    QLabel* step_;
    QProgressBar* bar_;
    QLabel* left_;
    QLabel* note_;
    QPushButton* cancel_;
    QTimer* timer_;
    zProgress* progress_ = nullptr;
    Clock clock_;
    std::chrono::steady_clock::time_point started_;
    // The time boxes stood during the work, and since when one stands (with how many over each other).
    std::chrono::steady_clock::duration paused_{};
    std::chrono::steady_clock::time_point pausedAt_;
    int pauses_ = 0;
    std::chrono::steady_clock::time_point pumped_;
};
