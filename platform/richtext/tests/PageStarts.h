#pragma once
// The first position of every page of a layout, pages of `rect`; [0] when empty.
#include "PageLayout.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

inline std::vector<int> pageStartsOf(platform::PageLayout& layout, const QRect& rect)
{
    std::vector<int> starts;
    int at = 0;
    const int n = layout.length();
    for (int guard = 0; at < n && guard < 10000; ++guard) {
        starts.push_back(at);
        const int next = layout.formatRange(at, n, rect, rect, static_cast<QPainter*>(nullptr));
        EXPECT_GT(next, at);
        at = next;
    }
    if (starts.empty())
        starts.push_back(0);
    return starts;
}
