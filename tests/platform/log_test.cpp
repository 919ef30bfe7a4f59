/*
 * Checks that captured log lines keep their order, with errors counted apart and marked by an
 * "error: " prefix.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeparatesErrorsFromOrdinaryLines) {
    cf::log::Capture capture;
    cf::log::Info("board built");
    cf::log::Error("levels/12.json: Tiles has 80 entries");
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(capture.Text(), "board built\nerror: levels/12.json: Tiles has 80 entries\n");
}
