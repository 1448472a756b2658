#include "Unit1.h"
#include "splashenvelope.h"

#include <gtest/gtest.h>

// Regression: Posterra's splash window and Rankelo's main window were both the global
// class TForm1, so one binary holding both (this one) could not be linked, and inside
// each program the meta-object system saw two classes of one name.
TEST(ProgramForms, PosterraSplashAndRankeloMainWindowAreDistinctClasses)
{
    envelope::TForm1 splash;
    list_sorter::TForm1 sorter;
    EXPECT_STRNE(splash.metaObject()->className(), sorter.metaObject()->className());
    EXPECT_EQ(splash.size(), QSize(323, 176));
    EXPECT_EQ(sorter.windowTitle(), QStringLiteral("The Rankelo"));
}
