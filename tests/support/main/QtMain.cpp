#include "support/Sandbox.h"
#include "support/Waiting.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    const Support::Sandbox sandbox;
    testing::InitGoogleMock(&argc, argv);

    const QApplication application(argc, argv);
    Support::SetEventPump([] {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    return RUN_ALL_TESTS();
}
