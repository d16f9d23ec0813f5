#pragma once
// The base font of the form fields, on the screen and on paper: each shown as a sample line in a
// pane of its own that opens the font dialog when clicked and writes the choice into the settings
// at once. OK keeps the fonts, Avbryt puts back those in force when the dialog opened, Återställ
// sets both to their defaults.

#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/zFormDialog.h"

#include <QWidget>

#include <array>
#include <functional>

class CProgramSettings;

// A font as the font dialog shows and answers it: size in tenths of a point, colour with red in the
// lowest byte, weight 100 to 900, the character set as a stored number.
struct CFontChoice {
    RWCString face;
    int sizeTenths = 0;
    int colour = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
};
// The font dialog: true and the choice when the user confirmed it. The program's asks the desktop's
// font dialog and then its colour dialog; tests put one of their own in its place.
using CFontChooser = std::function<bool(QWidget* parent, CFontChoice& choice)>;
CFontChooser setFontChooser(CFontChooser chooser);

// The pane of the screen fonts' settings (the names ending in grundfontBlanketter).
class CFontControl : public QWidget {
    Q_OBJECT
public:
    // The names of the eight settings of a font.
    using Keys = framesettings::FormFontKeys;
    explicit CFontControl(QWidget* parent);

    void setSettings(CProgramSettings* settings) { settings_ = settings; }
    void setSampleText(const RWCString& text);
    const RWCString& sampleText() const { return sample_; }
    // The font of the pane's settings now.
    CFontChoice currentFont() const;
    // Writes the settings at the dialog's opening back, when they were taken.
    void restore();
    // The defaults into the settings, after taking the opening ones when not yet taken.
    void resetToDefaults();
    bool snapshotTaken() const { return snapshotTaken_; }

protected:
    CFontControl(QWidget* parent, const Keys& keys, int defaultSize);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The eight values in the order of the keys: face, size, colour, weight, style, underline,
    // strikeout, character set.
    struct Values {
        RWCString face;
        std::array<int, 7> numbers{};
    };
    Values read() const;
    void write(const Values& values);
    void takeSnapshot();

    const Keys keys_;
    CProgramSettings* settings_ = nullptr;
    RWCString sample_;
    int hasDefaults_ = 1;
    int snapshotTaken_ = 0;
    Values defaults_;
    Values snapshot_;
};

// The same pane over the print fonts' settings (the names ending in grundfontBlanketterBildskarm),
// 9 points by default.
class CFontControl2 : public CFontControl {
    Q_OBJECT
public:
    explicit CFontControl2(QWidget* parent);
};

class FontPane1 : public CFontControl {
    Q_OBJECT
public:
    using CFontControl::CFontControl;
};

class FontPane2 : public CFontControl2 {
    Q_OBJECT
public:
    using CFontControl2::CFontControl2;
};

// The white ground behind the two panes.
class FontPane37 : public QWidget {
    Q_OBJECT
public:
    explicit FontPane37(QWidget* parent);
};

// Typsnitt.
class DFont : public zFormDialog {
    Q_OBJECT
public:
    DFont(QWidget* parent, CProgramSettings& settings);

    FontPane1* screenPane() const { return screen_; }
    FontPane2* printPane() const { return print_; }

protected:
    int onButtonPressed(int id) override;

private:
    FontPane1* screen_ = nullptr;
    FontPane2* print_ = nullptr;
    FontPane37* ground_ = nullptr;
};

// 1 when the dialog ended with OK, else 0 (the fonts of its opening then stand again).
int runFontDialog(QWidget* parent, CProgramSettings& settings);
