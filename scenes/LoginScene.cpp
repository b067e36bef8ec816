/*
 * Plays the lines of story.json in a box at the bottom of the screen, then writes the starting
 * save files and replaces itself with the main scene. init reads the file and shows the first
 * line; after that each ended touch calls showNextMsg. That method uses m_shown both as the index
 * of the next line and as the mark that the story is over.
 */
#include "scenes/LoginScene.h"

#include "core/SaveFiles.h"
#include "scenes/SceneGame.h"

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"

namespace {

constexpr const char* kFont = "Marker Felt";
constexpr float kFontSize = 32;
constexpr float kMessageWidth = 300;

} // namespace

engine::RefPtr<engine::Scene> LoginScene::scene() {
    auto scene = engine::Scene::create();
    scene->addChild(engine::create<LoginScene>());
    return scene;
}

bool LoginScene::init() {
    if (!engine::Layer::init()) return false;
    m_shown = 0;
    setTouchEnabled(true);
    const engine::Size win = engine::Director::instance().getWinSize();

    auto background = engine::Sprite::create("storybg.png");
    background->setPosition(win.width / 2, win.height / 2);
    // The picture is laid out for 640 by 960 and stretched on each axis by itself: a window of 960
    // by 1920 gives the scales 1.5 and 2.
    background->setScaleX(win.width / 640);
    background->setScaleY(win.height / 960);
    addChild(background, 0, 0);

    auto box = engine::Sprite::create("chatbg.png");
    box->setPosition(win.width / 2, box->getContentSize().height / 2);
    addChild(box, 1, kDialogueBoxTag);

    // The box must be in place before this point, since showNextMsg finds it by its tag and fills
    // it.
    readJson();
    showNextMsg();
    return true;
}

void LoginScene::readJson() {
    auto& files = engine::FileUtils::instance();
    std::optional<engine::JsonValue> doc =
        engine::JsonValue::parse(files.getStringFromFile(files.fullPathForFilename("story.json")));
    m_story = doc ? std::move(*doc) : engine::JsonValue();
}

void LoginScene::showNextMsg() {
    const engine::JsonValue& lines = m_story["datas"];
    const int count = lines.isArray() ? int(lines.size()) : 0; // an object's members are no lines
    if (m_shown > count) return;
    if (m_shown == count) {
        ++m_shown;
        finish();
        return;
    }
    const engine::JsonValue& line = lines[m_shown++];
    engine::Node* box = getChildByTag(kDialogueBoxTag);
    // Clears the name, message and portrait of the line before; the box itself stays.
    box->removeAllChildren();
    const engine::Size size = box->getContentSize();

    auto name = engine::Label::create(line["name"].asString(), kFont, kFontSize);
    name->setColor(engine::kRed);
    name->setPosition(0.2f * size.width, 0.9f * size.height);
    box->addChild(name, 1);

    auto message = engine::Label::create(line["msg"].asString(), kFont, kFontSize, {kMessageWidth, 0},
                                         engine::TextHAlign::Left);
    message->setColor(engine::kBlue);
    message->setPosition(0.5f * size.width - 120, 0.4f * size.height);
    box->addChild(message, 1);

    auto portrait = engine::Sprite::create(line["picture"].asString());
    const engine::Size face = portrait->getContentSize();
    // Half the portrait's own size from the edges puts it in the box's lower right corner,
    // whatever its size.
    portrait->setPosition(size.width - face.width / 2, face.height / 2);
    box->addChild(portrait, 1);
}

// Writes the equipment alone, with slots worked out from an empty earlier set; the end of the
// story goes through seedStartingFiles instead.
bool LoginScene::SaveZhuangBei() {
    const std::vector<ZhuangBeiType> items = startingEquipment();
    return writeSaveFile(kEquipmentFile, equipmentJson(items, SavePositions({}, items)));
}

// Both files in one commit: a stop leaves neither (a start that finds neither seeds the same
// starting set) or both. The slots carry index -1, as in the default roster, so that no empty slot
// names item 0.
void LoginScene::seedStartingFiles() { writeStartingFiles(); }

void LoginScene::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, -128, false);
}

bool LoginScene::onTouchBegan(engine::Touch*) { return true; }

void LoginScene::onTouchEnded(engine::Touch*) { showNextMsg(); }

// The files are written before SceneGame is created, because its init builds the home page
// straight away.
void LoginScene::finish() {
    seedStartingFiles();
    engine::Director::instance().replaceScene(engine::create<SceneGame>(0));
}
