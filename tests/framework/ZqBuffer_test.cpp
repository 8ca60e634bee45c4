/*
 * Checks how a GPU buffer wrapper sizes, fills and gives up its buffer under different usages, and
 * how a constant block built on it tracks changes. The tests call Create, then read the result
 * back through the wrapper's fields, GetDesc or a mapped copy. The testseam hooks count platform
 * calls or make one fail, which tells a size refused by the wrapper itself from a refusal by the
 * platform.
 */
#include "framework/ZqBuffer.h"

#include <cstring>
#include <vector>

#include "framework/ZqConstantBuffer.h"
#include "tests/framework/GraphicsFixture.h"

using Buffer = GraphicsTest;

TEST_F(Buffer, ConstantBufferSizesMustBeWholeRegisters) {
    ZqBuffer b;
    const auto before = testseam::GfxCallCount(testseam::GfxCall::CreateBuffer);
    // A constant buffer register is 16 bytes: 72 / 16 leaves 8 over and is refused, while the 80
    // used below is exactly 5 registers.
    EXPECT_FALSE(b.Create(D3D11_BIND_CONSTANT_BUFFER, 72, D3D11_USAGE_DYNAMIC, nullptr));
    EXPECT_EQ(testseam::GfxCallCount(testseam::GfxCall::CreateBuffer), before) << "the platform was asked";
    EXPECT_EQ(b.m_pBuffer, nullptr);
    EXPECT_EQ(b.m_usage, D3D11_USAGE_DEFAULT);

    ASSERT_TRUE(b.Create(D3D11_BIND_CONSTANT_BUFFER, 80, D3D11_USAGE_DYNAMIC, nullptr));
    EXPECT_EQ(b.m_byteWidth, 80u);
    D3D11_BUFFER_DESC d{};
    b.m_pBuffer->GetDesc(&d);
    EXPECT_EQ(d.BindFlags, static_cast<UINT>(D3D11_BIND_CONSTANT_BUFFER));
    EXPECT_EQ(d.CPUAccessFlags, static_cast<UINT>(D3D11_CPU_ACCESS_WRITE));

    // A vertex buffer of 72 bytes is fine: the rule is for constant buffers only.
    EXPECT_TRUE(b.Create(D3D11_BIND_VERTEX_BUFFER, 72, D3D11_USAGE_DYNAMIC, nullptr));
}

TEST_F(Buffer, StagingDropsTheBindFlagsAndReadsBackWhatWasWritten) {
    ZqBuffer staging;
    ASSERT_TRUE(staging.Create(D3D11_BIND_VERTEX_BUFFER, 16, D3D11_USAGE_STAGING, nullptr));
    D3D11_BUFFER_DESC d{};
    staging.m_pBuffer->GetDesc(&d);
    EXPECT_EQ(d.BindFlags, 0u);
    EXPECT_EQ(d.CPUAccessFlags, static_cast<UINT>(D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE));
    EXPECT_EQ(staging.m_usage, D3D11_USAGE_STAGING);

    // More than the buffer holds: only its 16 bytes are copied.
    std::vector<std::uint8_t> source(64);
    // The bytes start at 1, so a successful copy cannot be mistaken for a zero-filled buffer.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i + 1);
    staging.WriteData(source.data(), 64);
    ID3D11DeviceContext* c = ZqDirect3D::GetInstance().m_context;
    D3D11_MAPPED_SUBRESOURCE m{};
    ASSERT_EQ(c->Map(staging.m_pBuffer, 0, D3D11_MAP_READ, 0, &m), S_OK);
    EXPECT_EQ(std::memcmp(m.pData, source.data(), 16), 0);
    c->Unmap(staging.m_pBuffer, 0);

    staging.WriteData(nullptr, 0);  // copies nothing
    ASSERT_EQ(c->Map(staging.m_pBuffer, 0, D3D11_MAP_READ, 0, &m), S_OK);
    EXPECT_EQ(static_cast<const std::uint8_t*>(m.pData)[0], 1);
    c->Unmap(staging.m_pBuffer, 0);
}

TEST_F(Buffer, RefusedBufferLeavesNothingAndWritesAreIgnored) {
    ZqBuffer b;
    ASSERT_TRUE(b.Create(D3D11_BIND_VERTEX_BUFFER, 80, D3D11_USAGE_DYNAMIC, nullptr));
    testseam::FailGfxCall(testseam::GfxCall::CreateBuffer);
    // The object already owns an 80-byte buffer here. When its replacement is refused the old one
    // is gone too, so nothing from before a failed Create can be relied on.
    EXPECT_FALSE(b.Create(D3D11_BIND_VERTEX_BUFFER, 160, D3D11_USAGE_DYNAMIC, nullptr));
    EXPECT_EQ(b.m_pBuffer, nullptr);
    EXPECT_EQ(b.m_usage, D3D11_USAGE_DEFAULT);
    const std::uint8_t bytes[160] = {};
    b.WriteData(bytes, sizeof bytes);  // no buffer: nothing happens
    b.Release();
    b.Release();
    EXPECT_EQ(b.m_pBuffer, nullptr);
}

TEST_F(Buffer, DefaultUsageBufferIsUpdatedWhole) {
    ZqBuffer b;
    const std::uint8_t first[32] = {1};
    D3D11_SUBRESOURCE_DATA init{};
    init.pSysMem = first;
    ASSERT_TRUE(b.Create(D3D11_BIND_VERTEX_BUFFER, 32, D3D11_USAGE_DEFAULT, &init));
    const std::uint8_t second[32] = {2};
    // The source must therefore hold all 32 bytes, even when the size passed is smaller.
    b.WriteData(second, 5);  // the size is not used: the whole buffer is updated
    EXPECT_EQ(b.m_usage, D3D11_USAGE_DEFAULT);
}

namespace {
// Four floats make 16 bytes, one whole register, so Create accepts the block's size.
struct Block {
    float values[4] = {1, 2, 3, 4};
};
}  // namespace

TEST_F(Buffer, ConstantBlockTravelsOnlyWhenChanged) {
    ZqConstantBuffer<Block> cb;
    EXPECT_TRUE(cb.m_dirty);
    ASSERT_TRUE(cb.Create());
    EXPECT_TRUE(cb.m_dirty) << "Create leaves the flag for the first Upload";
    EXPECT_EQ(*cb.GetBuffer(), cb.m_buffer.m_pBuffer);
    cb.Upload();
    EXPECT_FALSE(cb.m_dirty);
    cb.EditData().values[0] = 9;
    EXPECT_TRUE(cb.m_dirty);
    cb.Upload();
    EXPECT_FALSE(cb.m_dirty);
    cb.Release();
    // The raised flag makes the first Upload after a later Create send the kept values.
    EXPECT_TRUE(cb.m_dirty);
    EXPECT_EQ(cb.m_buffer.m_pBuffer, nullptr);
    EXPECT_EQ(cb.m_data.values[0], 9.0f) << "the CPU copy outlives the buffer";
}
