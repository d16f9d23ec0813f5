#pragma once
// How the windows and dialogs of the form view reach the program's main window (the document
// framework's TQMain), which the application object holds. The program installs it when it has
// made it; before that, and after it is gone, there is none.

class TQMain;

TQMain* getMainFrame();
// Installs the main window (not owned; null for none) and returns the one it replaces.
TQMain* setMainFrame(TQMain* frame);
