#pragma once
// Qt's own texts (its file, folder and print dialogs, the text fields' context menu) in Swedish for
// as long as the object lives: Qt's Swedish translation from Qt's translations folder where it is
// installed, and beneath it the program's own Swedish for the texts of those dialogs that the
// installed translation leaves in English.

#include <memory>

class QTranslator;

class zSwedishQtTexts {
public:
    // Needs the Qt application.
    zSwedishQtTexts();
    ~zSwedishQtTexts();
    zSwedishQtTexts(const zSwedishQtTexts&) = delete;
    zSwedishQtTexts& operator=(const zSwedishQtTexts&) = delete;

    // False when Qt's Swedish translation is not installed: only the program's own texts are then
    // Swedish.
    bool qtTranslationInstalled() const { return qt_ != nullptr; }

private:
    std::unique_ptr<QTranslator> gaps_;
    std::unique_ptr<QTranslator> qt_;
};
