#include "TelvoNexMain.h"

#include <gtest/gtest.h>

TEST(MainWindow, CaptionIsTheProgramName)
{
    TTelvoNexMain w;
    EXPECT_EQ(w.windowTitle(), QString("Telvo Nex"));
}
