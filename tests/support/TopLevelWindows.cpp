#include "TopLevelWindows.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

void deleteTopLevelWindows()
{
    // Deleting one window may delete others: each is looked at through a guard.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows << window;
    qDeleteAll(windows);
}
