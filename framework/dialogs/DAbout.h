#pragma once
// The about box: the product line with the version and an ownership notice of this year, the
// maker's telephone numbers, and three links that start a mail to the support, a mail to the
// maker's general address, and open the maker's home page.

#include "platform/kit/qt/zFormDialog.h"

#include <QWidget>

class CProgramSettings;
class CProgramStarter;

// A link: underlined blue text over a control of the dialog; a left click carries out what the
// control's id stands for (344 the support mail, 345 the general mail, 346 the home page).
class CHyperText : public QWidget {
    Q_OBJECT
public:
    CHyperText(QWidget* parent, int controlId, const RWCString& linkText);

    int controlId() const { return controlId_; }
    const RWCString& linkText() const { return linkText_; }
    // What a click does, as a click does it.
    void activate();

    RWCString caption;
    RWCString bodyText;
    CProgramSettings* settings = nullptr;
    CProgramStarter* engine = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void sendMail(const RWCString& subjectStart, const RWCString& recipient, const RWCString& body);
    void openHomePage();

    RWCString linkText_;
    int controlId_;
};

class DAbout : public zFormDialog {
    Q_OBJECT
public:
    DAbout(QWidget* parent, const RWCString& productName, const RWCString& versionText,
           const RWCString& editionText, CProgramSettings* settings, CProgramStarter* engine);

    // The three links over their controls, with the addresses of the settings.
    void createLinks();
    // Product, version and edition, then the ownership notice of this year.
    void setProductLine();
    CHyperText* link(int id) const;
    void setPicture(int pictureId) { pictureId_ = pictureId; }
    int picture() const { return pictureId_; }

private:
    RWCString productName_;
    RWCString versionText_;
    RWCString editionText_;
    CProgramSettings* settings_;
    CProgramStarter* engine_;
    CHyperText* links_[3] = {};
    int pictureId_ = 363;
};

// The about box over the parent; picture 0 keeps the program's own picture.
void runAboutDialog(QWidget* parent, const RWCString& productName, const RWCString& versionText,
                    const RWCString& editionText, CProgramSettings* settings, CProgramStarter* engine,
                    int pictureId);
