#pragma once
// The MDI child frame that the scrollable resource window stands on. The resource window uses
// nothing of it but what a QMdiSubWindow offers (title, contents, activation, close), so that the
// kit's own MDI child frame can take its place.

#include <QMdiSubWindow>

class RWCString;

class CResourceChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CResourceChildFrame(QWidget* parent, const RWCString& title);
};
