#pragma once
// The program's help window: the help book (an HTML page of the program folder) in a text browser,
// with its contents, back and forward, and a search that lists the sections holding the words.
// One window serves the whole program; it is not modal, so the user reads while working.

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The browser of the help window: besides the book's pages it shows the search results, which it
// makes itself for addresses of the scheme "hjalpsok".
class zHelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit zHelpBrowser(QWidget* parent = nullptr);
    // The address whose page lists the sections of `book` holding every word of `words`.
    static QUrl searchAddress(const QUrl& book, const QString& words);
    QVariant loadResource(int type, const QUrl& name) override;
};

class zHelpWindow : public QWidget {
    Q_OBJECT
public:
    // The program's help window, made on first use. It is kept in front of `owner` (a modal dialog
    // whose Hjälp was pressed must not block it) and goes with it.
    static zHelpWindow* forOwner(QWidget* owner);
    // The program's help window if there is one.
    static zHelpWindow* current();

    explicit zHelpWindow(QWidget* parent = nullptr);
    ~zHelpWindow() override;

    // Shows `book` (a file address) at `anchor`, or at its top without one, and brings the window up.
    void showTopic(const QUrl& book, const QString& anchor);
    // Lists the sections of the book that hold every word of `words`.
    void search(const QString& words);

    bool eventFilter(QObject* watched, QEvent* event) override;

    zHelpBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return field_; }
    QPushButton* contentsButton() const { return contents_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* searchButton() const { return find_; }

protected:
    // Escape closes the window, as it closes the program's dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // In front of `owner` from now on; watched, so that the window stays when the owner goes.
    void moveTo(QWidget* owner);

    QUrl book_;
    zHelpBrowser* browser_;
    QPushButton* contents_;
    QPushButton* back_;
    QPushButton* forward_;
    QLineEdit* field_;
    QPushButton* find_;
};
