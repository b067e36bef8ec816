#pragma once

#include "core/ZhuangBeiType.h"
#include "rules/LevelUp.h"
#include "ui/LevelUpLayer.h"

/// The level-up page of one equipment item: one level per tap, priced from 300 silver; the
/// wearer's stats follow; closing posts "zhuangupdate".
class ZhuangBeiShengjiLayer : public LevelUpLayer {
public:
    using LevelUpLayer::init;
    bool init(ZhuangBeiType item);
    /// Raises the item by one level if the rules allow and the silver suffices.
    void menuPauseCallback(engine::Node* sender) override;

private:
    ZhuangBeiType m_item; ///< found again by its id; its level counts the steps paid here
};
