#include "ProgramEnd.h"

#include <QApplication>
#include <QWidget>

namespace {

bool g_ending = false;

ProgramEndHook &endHook()
{
    static ProgramEndHook hook;
    return hook;
}

} // namespace

void endProgramNow()
{
    g_ending = true;
    // Modal windows first, so that the windows they block can close after them.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    if (endHook())
        endHook()();
    else
        QCoreApplication::quit();
}

bool programEnding()
{
    return g_ending;
}

void setProgramEndHook(ProgramEndHook hook)
{
    endHook() = std::move(hook);
}

void resetProgramEnd()
{
    g_ending = false;
}
