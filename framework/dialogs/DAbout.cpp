/*
 * Builds the about box from the program's settings and turns clicks on its links into mails or a
 * start of the home page. runAboutDialog makes the dialog, lays the links over the layout's
 * controls, writes the product line and then runs the box. The dialog hands its settings and
 * starter pointers on to each link and owns neither, so both must outlive it. Either may be null:
 * without settings the addresses are empty, and without a starter the home page is not opened.
 */
#include "framework/dialogs/DAbout.h"

#include "data/dialogs/DialogControls.h"
#include "framework/dialogs/FrameToolsInterfaces.h"

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/Mail.h"
#include "core/NumberText.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogUnits.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

struct LinkDesc {
    int id;
    const char* toolTip;
};

// In the order they are made.
const LinkDesc kLinks[3] = {
    {dlg319::kSaljEPost, "Klicka här om du vill skicka ett allmäntmail till Kelmo"_cp},
    {dlg319::kSupportEPost, "Klicka här om du vill skicka ett supportmail till Kelmo"_cp},
    {dlg319::kHemsida, "Klicka här om du vill gå till Kelmo's hemsida"_cp},
};

// The address behind a link's control id, read from the settings at each call. Missing settings or
// an unknown id give an empty text, so callers need no null test of their own.
RWCString addressOf(CProgramSettings* settings, int id) {
    if (!settings) {
        return RWCString();
    }
    switch (id) {
    case dlg319::kSupportEPost:
        return settings->getSettingInternetSupportEmail();
    case dlg319::kSaljEPost:
        return settings->getSettingInternetInfoEmail();
    case dlg319::kHemsida:
        return settings->getSettingInternetHemsidaAdress();
    default:
        return RWCString();
    }
}

// A web address the desktop may open: http or https; an address given from "www." on is taken as
// http. Anything else (a program, a file) is not opened.
RWCString webAddress(const RWCString& address) {
    // The comparison minds upper and lower case and looks only at the start, so an address written
    // in capitals, or one with no prefix, gives the empty text that openHomePage refuses.
    const std::string_view a = address.view();
    if (a.starts_with("http://") || a.starts_with("https://")) {
        return address;
    }
    if (a.starts_with("www.")) {
        return "http://" + address;
    }
    return RWCString();
}

} // namespace

// The link.

CHyperText::CHyperText(QWidget* parent, int controlId, const RWCString& linkText)
    : QWidget(parent), linkText_(linkText), controlId_(controlId) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(toQString(linkText));
    // A child made after its parent is on screen stays hidden until it is shown itself.
    show();
}

void CHyperText::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QFont font = zDialogFont("Helv", 80);
    font.setUnderline(true);
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, toQString(linkText_));
}

void CHyperText::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        activate();
    }
}

// Program name and version are read at the click, so they follow the settings of that moment. Only
// the support mail carries bodyText; the general one has just its opening words.
void CHyperText::activate() {
    const RWCString program = settings ? settings->getSettingProgramInformationProgramNamn() : RWCString();
    const RWCString version = settings ? settings->getSettingProgramInformationVersionsId() : RWCString();
    const RWCString about = program + " " + version;
    switch (controlId_) {
    case dlg319::kSupportEPost:
        sendMail("Supportfråga på Kelmo "_cp + about, addressOf(settings, dlg319::kSupportEPost),
                 "Fråga till supporten: "_cp + bodyText);
        break;
    case dlg319::kSaljEPost:
        sendMail("Fråga på Kelmo "_cp + about, addressOf(settings, dlg319::kSaljEPost),
                 "Fråga till Kelmo Information: "_cp);
        break;
    case dlg319::kHemsida:
        openHomePage();
        break;
    default:
        break;
    }
}

void CHyperText::sendMail(const RWCString& subject, const RWCString& recipient, const RWCString& body) {
    CMapiMail mail;
    mail.subject = subject;
    mail.recipient = recipient;
    mail.noteText = body;
    // send is not tried when usable is false; both failures end in the same message.
    if (!mail.usable || mail.send() != CMapiMail::success) {
        services().messageBox(kMailFailureText, caption, MB_OK | MB_ICONINFORMATION);
    }
}

void CHyperText::openHomePage() {
    const RWCString address = webAddress(addressOf(settings, dlg319::kHemsida));
    // A refused or empty address, like a missing engine, makes the click do nothing, without a
    // message.
    if (engine && !address.isNull()) {
        engine->startOrActivateProgram(RWCString(), address);
    }
}

// The box.

DAbout::DAbout(QWidget* parent, const RWCString& productName, const RWCString& versionText,
               const RWCString& editionText, CProgramSettings* settings, CProgramStarter* engine)
    : zFormDialog(parent, withProgramLayouts(319)), productName_(productName), versionText_(versionText),
      editionText_(editionText), settings_(settings), engine_(engine) {
    // The program's own picture is its icon, as large as the picture's place.
    if (auto* picture =
            dynamic_cast<QLabel*>(control(dlg319::kBild) ? control(dlg319::kBild)->widget() : nullptr)) {
        const QIcon icon = QApplication::windowIcon();
        // With no window icon set, the label keeps what the layout gave it.
        if (!icon.isNull()) {
            picture->setPixmap(icon.pixmap(picture->size()));
        }
    }
}

// Meant to be called once: a second call would lay new links over the first, and links_ would
// remember only the new ones. Each link is a child of the control it covers, so Qt deletes it
// together with that control.
void DAbout::createLinks() {
    for (std::size_t i = 0; i < std::size(kLinks); ++i) {
        zControl* place = control(kLinks[i].id);
        // A layout without this control leaves the slot in links_ null, which is why link() tests
        // each entry before using it.
        if (!place) {
            continue;
        }
        auto* link = new CHyperText(place->widget(), kLinks[i].id, addressOf(settings_, kLinks[i].id));
        link->setGeometry(place->widget()->rect());
        link->caption = productName_;
        link->settings = settings_;
        link->engine = engine_;
        link->setToolTip(toQString(kLinks[i].toolTip));
        // A link with no address paints no text and would have an empty accessible name too, so
        // the tooltip's words stand in for it.
        if (link->linkText().isNull()) {
            link->setAccessibleName(toQString(kLinks[i].toolTip));
        }
        link->update();
        links_[i] = link;
    }
}

CHyperText* DAbout::link(int id) const {
    for (CHyperText* l : links_) {
        if (l && l->controlId() == id) {
            return l;
        }
    }
    return nullptr;
}

void DAbout::setProductLine() {
    const RWCString year = intToString(stringToInt(formatThisYear()));
    if (zControl* line = control(dlg319::kProdukt)) {
        // Nothing separates the version from the edition, so the edition text must bring its own
        // leading blank: "4.1" and " Net" give "4.1 Net".
        line->setText(productName_ + " " + versionText_ + editionText_ + "  © Kelmo "_cp + year);
    }
}

void runAboutDialog(QWidget* parent, const RWCString& productName, const RWCString& versionText,
                    const RWCString& editionText, CProgramSettings* settings, CProgramStarter* engine,
                    int pictureId) {
    DAbout dialog(parent, productName, versionText, editionText, settings, engine);
    if (pictureId != 0) {
        dialog.setPicture(pictureId);
    }
    dialog.createLinks();
    dialog.setProductLine();
    dialog.runModal();
}
