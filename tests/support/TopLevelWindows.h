#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// Deletes every window a test left open (the top-level windows without a parent), the
// main window with them.
void deleteTopLevelWindows();

// Takes the windows the program shows through its window placement instead of waiting for a
// user: each is added to `shown`, then handed to *onShown when that is set at the time.
void takeShownWindows(QList<QPointer<QWidget>> &shown, const std::function<void(QWidget *)> *onShown = nullptr);
// Deletes the windows taken and stops taking them.
void releaseShownWindows(QList<QPointer<QWidget>> &shown);
