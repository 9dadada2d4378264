#include "TopLevelWindows.h"

#include "WindowPlacement.h"

#include <QApplication>

void deleteTopLevelWindows()
{
    // Deleting one window may delete others: each is looked at through a guard.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows << window;
    qDeleteAll(windows);
}

void takeShownWindows(QList<QPointer<QWidget>> &shown, const std::function<void(QWidget *)> *onShown)
{
    shown.clear();
    setWindowShownHook([&shown, onShown](QWidget *window) {
        shown << window;
        if (onShown && *onShown)
            (*onShown)(window);
    });
}

void releaseShownWindows(QList<QPointer<QWidget>> &shown)
{
    for (const QPointer<QWidget> &window : std::as_const(shown))
        delete window.data();
    shown.clear();
    setWindowShownHook(nullptr);
}
