#include "framework/ZqDirect3D.h"

#include "framework/ZqTexture.h"
#include "tests/framework/GraphicsFixture.h"

using Direct3D = GraphicsTest;

TEST_F(Direct3D, ClearColourReadsBackAsTheFrameShows) {
    Clear(0.3f, 0.3f, 0.5f);
    const testseam::Frame& f = Present();
    ASSERT_EQ(f.width, kWidth);
    ASSERT_EQ(f.height, kHeight);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {640, 360}}) {
        const Rgba p = Pixel(f, x, y);
        EXPECT_TRUE(Near(p, 76, 76, 128)) << "at " << x << "," << y << ": " << p;
    }
}
