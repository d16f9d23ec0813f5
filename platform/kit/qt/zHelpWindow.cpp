/*
 * Shows the help book in a single shared window and searches it. showTopic() remembers the book
 * and loads it at an anchor; search() packs the book's path and the words into an address of a
 * private scheme, which zHelpBrowser::loadResource() turns into a results page when the browser
 * asks for it. Results are therefore ordinary entries in the browser's history. The window is a
 * child of the window it serves, and moveTo() and eventFilter() hand it on when that owner hides.
 */
#include "platform/kit/qt/zHelpWindow.h"

#include "platform/kit/qt/zMDIAppFrame.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Becomes null by itself when the window is destroyed, for instance together with its parent, and
// forOwner() then makes a new one.
QPointer<zHelpWindow> theWindow;

const QString kSearchScheme = u"hjalpsok"_s;
const QString kWordsItem = u"ord"_s;
const QString kSearchAnchor = u"search"_s;

struct Section {
    QString anchor;
    QString title;
    QString text; // case-folded plain text, the title's included
};

// The book's topics: each heading with an anchor "context-…" and what follows it up to the next
// heading that has an anchor.
std::vector<Section> sectionsOf(const QString& html) {
    // Group 1 is the heading level, which the closing tag must repeat, group 2 the anchor and
    // group 3 the title, which may span lines. The id must be the first attribute: a heading with
    // a class before its id is not found.
    static const QRegularExpression heading(uR"re(<h([1-6])\s+id="([^"]+)"[^>]*>(.*?)</h\1>)re"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    std::vector<Section> sections;
    QRegularExpressionMatchIterator it = heading.globalMatch(html);
    std::vector<QRegularExpressionMatch> matches;
    while (it.hasNext()) {
        matches.push_back(it.next());
    }
    for (size_t i = 0; i < matches.size(); ++i) {
        const QRegularExpressionMatch& m = matches[i];
        if (!m.captured(2).startsWith(u"context-"_s)) {
            continue;
        }
        // Any heading with an id ends the section, not only a "context-" one, while a heading
        // without an id stays part of the text. The last section runs to the end of the book.
        const qsizetype end = i + 1 < matches.size() ? matches[i + 1].capturedStart() : html.size();
        const QString chunk = html.mid(m.capturedStart(), end - m.capturedStart());
        // Going through a document fragment strips the markup and decodes the entities, so words
        // are sought in what the reader sees and not in tags.
        sections.push_back({m.captured(2),
                            QTextDocumentFragment::fromHtml(m.captured(3)).toPlainText().trimmed(),
                            QTextDocumentFragment::fromHtml(chunk).toPlainText().toCaseFolded()});
    }
    return sections;
}

// A book that cannot be opened reads as empty, which gives no sections and so the page that says
// nothing was found.
QString readBook(const QUrl& book) {
    QFile file(book.toLocalFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page of the search's results: a link to each section that holds every word.
QString resultsPage(const QUrl& book, const QString& words) {
    // Both sides are case-folded and a word may match inside a longer one: "skriv" finds
    // "beskriva". The order of the words does not matter.
    const QStringList wanted = words.toCaseFolded().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QString items;
    for (const Section& section : sectionsOf(readBook(book))) {
        const bool holdsAll = std::all_of(wanted.begin(), wanted.end(),
                                          [&](const QString& word) { return section.text.contains(word); });
        // all_of is true for an empty list, so without the second test a search without words
        // would list every section.
        if (holdsAll && !wanted.isEmpty()) {
            QUrl target = book;
            target.setFragment(section.anchor);
            // Both values go into one arg() call because it fills the markers in a single pass.
            // The encoded address can hold sequences such as %20, which a second chained call
            // would take for a marker.
            items += u"<li><a href=\"%1\">%2</a></li>\n"_s.arg(
                target.toString(QUrl::FullyEncoded).toHtmlEscaped(), section.title.toHtmlEscaped());
        }
    }
    // The words come from the user and are put into HTML, so they are escaped first.
    const QString shown = words.trimmed().toHtmlEscaped();
    QUrl contents = book;
    contents.setFragment(QString());
    QString page = u"<html><head><meta charset=\"utf-8\"><title>Sökresultat</title></head><body>\n"
                   u"<h1>Sökresultat</h1>\n"_s;
    if (items.isEmpty()) {
        page += u"<p>Inget avsnitt innehåller &quot;%1&quot;. Pröva ett annat ord eller gå till "
                u"<a href=\"%2\">innehållet</a>.</p>\n"_s.arg(shown, contents.toString(QUrl::FullyEncoded));
    } else {
        page += u"<p>Avsnitt som innehåller &quot;%1&quot;:</p>\n<ul>\n%2</ul>\n"_s.arg(shown, items);
    }
    return page + u"</body></html>\n"_s;
}

} // namespace

zHelpBrowser::zHelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(false);
    // The browser follows links itself, so a click on a result loads the book at that section's
    // anchor.
    setOpenLinks(true);
}

// Only the local path of the book is carried, so an anchor in its address is dropped;
// loadResource() rebuilds the file address from that path.
QUrl zHelpBrowser::searchAddress(const QUrl& book, const QString& words) {
    QUrl address;
    address.setScheme(kSearchScheme);
    address.setPath(book.toLocalFile());
    QUrlQuery query;
    query.addQueryItem(kWordsItem, words);
    address.setQuery(query);
    return address;
}

// The results are computed anew each time the browser loads such an address. Other addresses and
// resource types go to QTextBrowser.
QVariant zHelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == kSearchScheme && type == QTextDocument::HtmlResource) {
        const QString words = QUrlQuery(name).queryItemValue(kWordsItem, QUrl::FullyDecoded);
        return resultsPage(QUrl::fromLocalFile(name.path()), words);
    }
    return QTextBrowser::loadResource(type, name);
}

// The owner is widened to its top-level window, since that is what hides when a dialog closes. A
// null owner makes the help window stand alone, and the help window is never made its own parent.
zHelpWindow* zHelpWindow::forOwner(QWidget* owner) {
    if (owner) {
        owner = owner->window();
    }
    if (!theWindow) {
        theWindow = new zHelpWindow;
    }
    if (owner != theWindow) {
        theWindow->moveTo(owner);
    }
    return theWindow;
}

void zHelpWindow::moveTo(QWidget* owner) {
    QWidget* before = parentWidget();
    if (owner == before) {
        return;
    }
    // Only the current owner is watched; a filter left on the old one would go on sending its
    // events here.
    if (before) {
        before->removeEventFilter(this);
    }
    // A window of its own in front of the owner; being the owner's, it is not blocked when the
    // owner is a modal dialog.
    const bool shown = !isHidden();
    const QRect place = geometry();
    setParent(owner, Qt::Window);
    if (owner) {
        owner->installEventFilter(this);
    }
    if (shown) {
        show();
        setGeometry(place);
    }
}

bool zHelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // A dialog that closes takes its windows with it: the help window goes back to the main
    // window (or stands alone) and stays open for the user to read on.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        QWidget* frame = zMDIAppFrame::mainFrame();
        moveTo(frame && frame != watched && frame->isVisible() ? frame : nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void zHelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier is left to the base class. Closing hides the window without deleting
    // it, so the next forOwner() finds it with its book and history.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

zHelpWindow* zHelpWindow::current() {
    return theWindow;
}

zHelpWindow::zHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new zHelpBrowser(this)),
      contents_(new QPushButton(u"&Innehåll"_s, this)), back_(new QPushButton(u"&Bakåt"_s, this)),
      forward_(new QPushButton(u"&Framåt"_s, this)), field_(new QLineEdit(this)),
      find_(new QPushButton(u"&Sök"_s, this)) {
    setWindowTitle(u"Hjälp - Dizoro"_s);
    // An open help window does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* label = new QLabel(u"Sök &efter:"_s, this);
    label->setBuddy(field_);
    contents_->setAccessibleName(u"Innehåll"_s);
    back_->setAccessibleName(u"Bakåt"_s);
    forward_->setAccessibleName(u"Framåt"_s);
    field_->setAccessibleName(u"Sök efter"_s);
    find_->setAccessibleName(u"Sök"_s);
    browser_->setAccessibleName(u"Hjälptext"_s);
    // Off until the browser's signals, connected below, report that there is a page to go to.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    for (QPushButton* button : {contents_, back_, forward_, find_}) {
        button->setAutoDefault(false);
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents_);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch(1);
    bar->addWidget(label);
    bar->addWidget(field_, 1);
    bar->addWidget(find_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    resize(760, 620);

    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // Reads book_ at the time of the click, so the button leads to the top of the book shown last.
    connect(contents_, &QPushButton::clicked, this, [this] { showTopic(book_, QString()); });
    connect(find_, &QPushButton::clicked, this, [this] { search(field_->text()); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { search(field_->text()); });
}

zHelpWindow::~zHelpWindow() = default;

void zHelpWindow::showTopic(const QUrl& book, const QString& anchor) {
    // `book` may be book_ itself, as when the contents button or an empty search calls this, so it
    // is not read again after this assignment. The fragment is removed so that later calls start
    // from the bare address.
    book_ = book;
    book_.setFragment(QString());
    QUrl target = book_;
    if (!anchor.isEmpty()) {
        target.setFragment(anchor);
    }
    browser_->setSource(target);
    if (anchor.isEmpty()) {
        // Moving the text cursor to the start also brings the view there.
        browser_->moveCursor(QTextCursor::Start);
    }
    show();
    raise();
    activateWindow();
    // The book's search section asks for words: the field to write them in has the focus.
    if (anchor == kSearchAnchor) {
        field_->setFocus();
    }
}

void zHelpWindow::search(const QString& words) {
    // Until showTopic() has named a book there is nothing to search.
    if (book_.isEmpty()) {
        return;
    }
    // Blank input, such as a few spaces, leads to the book's search section with the focus in the
    // field, not to an empty result list.
    if (words.trimmed().isEmpty()) {
        showTopic(book_, kSearchAnchor);
        return;
    }
    // Keeps the field in step when the search was started by a caller and not from the field.
    // Unlike showTopic(), this way does not show or raise the window.
    field_->setText(words);
    browser_->setSource(zHelpBrowser::searchAddress(book_, words));
}
