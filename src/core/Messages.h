#pragma once

#include <QList>
#include <QString>

#include <functional>

// Every message box of the program goes through showMessage. The windows install a
// presenter that shows a real box; tests queue the answers of the next boxes and read
// back what was shown. With no presenter and no queued answer the default button is
// taken, which is what a snapshot run wants.

enum class MsgIcon { None, Stop, Exclamation, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok;
    QString title; // already resolved: never empty
};

struct ShownMessage {
    MessageRequest request;
    MsgResult answer = MsgResult::Ok;
};

using MessagePresenter = std::function<MsgResult(const MessageRequest &)>;

// The program's title, used where a box names no title of its own.
QString programTitle();

MsgResult showMessage(const QString &text, MsgIcon icon = MsgIcon::Information,
                      MsgButtons buttons = MsgButtons::Ok, MsgResult defaultButton = MsgResult::Ok,
                      const QString &title = {});

void setMessagePresenter(MessagePresenter presenter);

// Test and snapshot support.
void queueMessageAnswers(const QList<MsgResult> &answers);
int pendingMessageAnswers();
const QList<ShownMessage> &shownMessages();
void clearShownMessages();
