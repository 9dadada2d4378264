#include "MessagePresenter.h"

#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton toStandard(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons buttonsFor(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MsgResult fromStandard(int button, MsgResult fallback)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    default:
        return fallback;
    }
}

} // namespace

void installMessageBoxPresenter()
{
    setMessagePresenter([](const MessageRequest &request) {
        QMessageBox box(iconFor(request.icon), request.title, request.text, buttonsFor(request.buttons),
                        QApplication::activeWindow());
        // Texts may quote what came from outside (an address, a file name): never markup.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(toStandard(request.defaultButton));
        // Closing the box with Escape or its close box counts as the last button (No, Cancel, OK).
        const MsgResult escapeAnswer = request.buttons == MsgButtons::YesNo ? MsgResult::No
            : request.buttons == MsgButtons::Ok                           ? MsgResult::Ok
                                                                          : MsgResult::Cancel;
        return fromStandard(box.exec(), escapeAnswer);
    });
}
