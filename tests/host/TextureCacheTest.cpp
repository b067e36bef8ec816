#include "tests/support/EngineFixture.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/PreparedTextures.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

using namespace engine;

namespace {

constexpr Size kView(640, 400);

class TextureCacheTest : public EngineFixture {
protected:
    void TearDown() override {
        cache().setByteLimit(TextureCache::kDefaultByteLimit);
        EngineFixture::TearDown();
    }
    static TextureCache& cache() { return TextureCache::instance(); }
    static size_t bytesOf(const std::string& name) {
        RefPtr<Texture> texture = cache().addImage(name);
        return size_t(texture->pixelsWide()) * size_t(texture->pixelsHigh()) * 4;
    }
    /// A PNG of a sound header claiming WIDTH x HEIGHT whose picture data is cut off, written to
    /// the writable folder, which becomes a search path.
    static void writeBrokenPng(const std::string& name, uint32_t width, uint32_t height) {
        const uint8_t header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
        for (uint32_t side : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += char((side >> shift) & 0xff);
        bytes += std::string("\x08\x06\x00\x00\x00xxx", 8);
        const std::string dir = FileUtils::instance().getWritablePath();
        std::ofstream(dir + name, std::ios::binary) << bytes;
        FileUtils::instance().addSearchPath(dir);
    }
    /// A page of a few pictures side by side.
    static RefPtr<Node> page() {
        auto root = makeRef<Node>();
        float x = 0;
        for (const char* name : {"cellbg.png", "heart.png", "swordicon.png", "head40.png"}) {
            auto picture = Sprite::create(name);
            picture->setAnchorPoint(Vec2(0, 0));
            picture->setPosition(x, 0);
            x += 60;
            root->addChild(picture);
        }
        return root;
    }
    Image drawn(Node& root) {
        DrawList list;
        root.visit(list, AffineTransform{}, 255);
        m_backend->render(list);
        return m_backend->readPixels();
    }

    std::unique_ptr<SdlRenderBackend> m_backend = SdlRenderBackend::createOffscreen(kView);
};

} // namespace

TEST_F(TextureCacheTest, PicturesNobodyHoldsGoLeastRecentlyAskedForFirstAndHeldOnesNever) {
    const size_t heart = bytesOf("heart.png"), sword = bytesOf("swordicon.png");
    bytesOf("cellbg.png");
    RefPtr<Sprite> held = Sprite::create("heart.png");
    cache().addImage("swordicon.png"); // asked for after the row picture
    cache().setByteLimit(heart + sword);
    EXPECT_FALSE(cache().holds("cellbg.png"));
    EXPECT_TRUE(cache().holds("swordicon.png"));
    EXPECT_EQ(cache().bytes(), heart + sword);

    cache().setByteLimit(0);
    EXPECT_FALSE(cache().holds("swordicon.png"));
    EXPECT_TRUE(cache().holds("heart.png")) << "a sprite shows it";
    EXPECT_EQ(cache().bytes(), heart);
    // Still the one texture every node shares.
    EXPECT_EQ(Sprite::create("heart.png")->getTextureName(), "heart.png");
    EXPECT_EQ(cache().addImage("heart.png").get(), cache().addImage("heart.png").get());
    EXPECT_EQ(cache().bytes(), heart);
}

TEST_F(TextureCacheTest, APageShownAgainAfterItsPicturesWentDrawsTheSamePixels) {
    ASSERT_TRUE(m_backend);
    m_backend->setDesignSize(kView);
    RefPtr<Node> shown = page();
    const Image first = drawn(*shown);
    // Over the limit while it shows: the frame it draws keeps every picture.
    cache().setByteLimit(0);
    EXPECT_TRUE(cache().holds("cellbg.png"));
    EXPECT_TRUE(drawn(*shown).rgba == first.rgba);

    shown = nullptr;
    cache().addImage("herolistbg.png"); // any later load trims the pictures the page let go
    EXPECT_FALSE(cache().holds("cellbg.png"));
    EXPECT_FALSE(cache().holds("head40.png"));
    shown = page();
    EXPECT_TRUE(drawn(*shown).rgba == first.rgba);
}

// The size comes from the header and the pixels from a worker: a file whose header is sound and
// whose picture data is not draws as nothing, in the size it gave, and says so once.
TEST_F(TextureCacheTest, APictureWhoseDataDoesNotDecodeDrawsNothingInTheSizeItsHeaderGave) {
    ASSERT_TRUE(m_backend);
    m_backend->setDesignSize(kView);
    writeBrokenPng("broken.png", 40, 20);
    RefPtr<Sprite> broken = Sprite::create("broken.png");
    EXPECT_EQ(broken->getContentSize(), Size(40, 20));
    broken->setAnchorPoint(Vec2(0, 0));
    auto root = makeRef<Node>();
    const Image empty = drawn(*root);
    root->addChild(broken);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(drawn(*root).rgba == empty.rgba);
    drawn(*root);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "could not decode broken.png\n");
}

TEST_F(TextureCacheTest, APictureWhoseHeaderClaimsAHugeSizeAndDoesNotDecodeIsMissing) {
    // 1,000,000 x 1,000,000 pixels by its header: transparent pixels in that size would be 4 TB.
    writeBrokenPng("huge.png", 1000000, 1000000);
    testing::internal::CaptureStdout();
    // Refused as a picture that does not decode, not filled in (the first draw ran out of memory).
    EXPECT_FALSE(cache().addImage("huge.png"));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(cache().holds("huge.png"));
}

// A picture prepared for a page a tap away starts decoding in the next frame and is uploaded in a
// later one; the page that then shows it takes that texture as it is, and draws what a picture
// loaded on the spot draws.
TEST_F(TextureCacheTest, APreparedPictureIsUploadedAheadAndDrawsAsOneLoadedOnTheSpot) {
    auto owned = SdlRenderBackend::createOffscreen(kView);
    ASSERT_TRUE(owned);
    SdlRenderBackend* backend = owned.get();
    backend->setDesignSize(kView);
    Platform::instance().setRenderBackend(std::move(owned));
    const auto drawnThere = [backend](Node& root) {
        DrawList list;
        root.visit(list, AffineTransform{}, 255);
        backend->render(list);
        return backend->readPixels();
    };

    cache().prepare("cellbg.png");
    cache().workAhead();
    EXPECT_FALSE(cache().holds("cellbg.png")) << "nothing in the frame that asked";
    cache().workAhead();
    EXPECT_TRUE(cache().holds("cellbg.png"));
    for (int frame = 0; frame < 5000 && backend->uploadedTextures() == 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cache().workAhead();
    }
    ASSERT_EQ(backend->uploadedTextures(), 1u);

    RefPtr<Texture> prepared = cache().addImage("cellbg.png");
    RefPtr<Node> shown = page();
    const Image ahead = drawnThere(*shown);
    EXPECT_EQ(backend->uploadedTextures(), 4u)
        << "the page's three other pictures, and no second row picture";
    shown = nullptr;
    prepared = nullptr;
    cache().removeAll();
    shown = page();
    EXPECT_TRUE(drawnThere(*shown).rgba == ahead.rgba);
    shown = nullptr;
    cache().removeAll();
    Platform::instance().setRenderBackend(nullptr);
}

// A guess pushes no picture out: what does not fit within the limit beside the pictures there is
// not made, and a picture already there or a missing one is left as it is.
TEST_F(TextureCacheTest, APictureIsPreparedOnlyWhereItFitsAndNeverTwice) {
    const size_t heart = bytesOf("heart.png");
    cache().removeAll();
    RefPtr<Texture> shown = cache().addImage("cellbg.png");
    cache().setByteLimit(cache().bytes() + heart - 1);
    for (const char* name : {"heart.png", "cellbg.png", "no-such-picture.png"})
        cache().prepare(name);
    cache().workAhead();
    cache().workAhead();
    EXPECT_FALSE(cache().holds("heart.png")) << "it does not fit";
    EXPECT_EQ(cache().addImage("cellbg.png"), shown);
    EXPECT_FALSE(cache().holds("no-such-picture.png"));
    EXPECT_TRUE(missingResources().empty()) << "a guess is no missing resource";

    cache().setByteLimit(cache().bytes() + heart);
    cache().prepare("heart.png");
    cache().workAhead();
    cache().workAhead();
    EXPECT_TRUE(cache().holds("heart.png")) << "it fits exactly";
}
// Pictures made ready ahead: asked for, uploaded once decoded (one name once), and held, so that
// the frame that first draws them uploads nothing and the cache keeps them whatever its limit.
TEST_F(TextureCacheTest, PreparedPicturesAreUploadedOnceDecodedAndHeldUntilLetGo) {
    ASSERT_TRUE(m_backend);
    m_backend->setDesignSize(kView);
    SdlRenderBackend* backend = m_backend.get();
    Platform::instance().setRenderBackend(std::move(m_backend));
    cache().setByteLimit(0);
    {
        PreparedTextures prepared;
        for (const char* name : {"cellbg.png", "heart.png", "cellbg.png", "swordicon.png"})
            prepared.addImage(name);
        EXPECT_FALSE(prepared.done());
        prepared.step(0); // at least one ask, however small the budget
        EXPECT_EQ(prepared.textures().size(), 1u);
        while (!prepared.done())
            prepared.step(1);
        ASSERT_EQ(prepared.textures().size(), 3u);
        for (const auto& texture : prepared.textures())
            EXPECT_TRUE(texture->isDecoded());
        cache().addImage("head40.png"); // a load trims what nobody holds
        for (const char* name : {"cellbg.png", "heart.png", "swordicon.png"})
            EXPECT_TRUE(cache().holds(name)) << name;

        const size_t uploads = backend->uploadedTextures();
        RefPtr<Node> shown = page();
        DrawList list;
        shown->visit(list, AffineTransform{}, 255);
        backend->render(list);
        EXPECT_EQ(backend->uploadedTextures(), uploads + 1) << "only head40.png, which was not prepared";
    }
    cache().addImage("herolistbg.png");
    EXPECT_FALSE(cache().holds("swordicon.png")) << "let go with the preparation";
    Platform::instance().setRenderBackend(nullptr);
}
