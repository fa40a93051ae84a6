#include "support/Sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    const Support::Sandbox sandbox;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
