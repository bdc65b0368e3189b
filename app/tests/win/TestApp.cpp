// TestApp.cpp - the tests' application object and the environment that starts it with the UI engine.
#include "TestApp.h"

#include <gtest/gtest.h>

#include "UIEngine.h"

CPellucineApp& TestApp()
{
    static CPellucineApp s_app;  // becomes the process's application object
    return s_app;
}

namespace {

class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(Tembra::GetUIEngine()->Initialize("en-US"), 1);
        ASSERT_TRUE(TestApp().LoadSystemData()) << "the build's Pellucine.dat and Pellucine-en-US.ini";
    }
};
::testing::Environment* const g_app = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
