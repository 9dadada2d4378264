#include "Messages.h"

namespace {

struct MessageState {
    MessagePresenter presenter;
    QList<MsgResult> queued;
    QList<ShownMessage> shown;
};

MessageState &state()
{
    static MessageState s;
    return s;
}

} // namespace

QString programTitle()
{
    return QStringLiteral("Veltrio2002");
}

MsgResult showMessage(const QString &text, MsgIcon icon, MsgButtons buttons, MsgResult defaultButton,
                      const QString &title)
{
    MessageRequest request{text, icon, buttons, defaultButton, title.isEmpty() ? programTitle() : title};
    MessageState &s = state();
    MsgResult answer = defaultButton;
    if (!s.queued.isEmpty())
        answer = s.queued.takeFirst();
    else if (s.presenter)
        answer = s.presenter(request);
    s.shown.append({request, answer});
    return answer;
}

void setMessagePresenter(MessagePresenter presenter)
{
    state().presenter = std::move(presenter);
}

void queueMessageAnswers(const QList<MsgResult> &answers)
{
    state().queued.append(answers);
}

int pendingMessageAnswers()
{
    return int(state().queued.size());
}

const QList<ShownMessage> &shownMessages()
{
    return state().shown;
}

void clearShownMessages()
{
    state().shown.clear();
    state().queued.clear();
}
