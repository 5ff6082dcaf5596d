#include "platform/world_snapshot.h"

#include <cassert>
#include <stdexcept>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace eng {

WorldSnapshot::WorldSnapshot(Engine& engine)
    : engine_(engine),
      nextId_(engine.nextId_),
      frame_(engine.frame_),
      presented_(engine.presented_),
      sceneLoads_(engine.sceneLoads_),
      lastPresented_(engine.lastPresented_),
      quit_(engine.quit_),
      presentedDigest_(engine.presentedDigest_),
      dt_(engine.dt_),
      frameDt_(engine.frameDt_),
      time_(engine.time_),
      screen_(engine.screen_),
      input_(engine.input_),
      sceneName_(engine.sceneName_),
      pendingScene_(engine.pendingScene_),
      pendingSceneDoc_(engine.pendingSceneDoc_),
      persistent_(engine.persistent_),
      destroys_(engine.destroys_),
      templatesRefused_(engine.templatesRefused_),
      pictures_(engine.pictures_),
      drawList_(engine.drawList_),
      builtInputs_(engine.builtInputs_),
      sceneDigest_(engine.sceneDigest_),
      sceneUIItems_(engine.sceneUIItems_),
      pressedButton_(engine.pressedButton_),
      pressOnButton_(engine.pressOnButton_),
      putStaticsBack_(TypeRegistry::Instance().KeepAllStatics()),
      random_(random::KeepSources()) {
    assert(!engine.inFrame_ && engine.buildingDepth_ == 0 && engine.pendingAwake_.empty());
    objects_.reserve(engine.objects_.size());
    for (const auto& o : engine.objects_) {
        ObjectState s;
        s.object = o;
        s.name = o->name_;
        s.active = o->active_;
        s.destroyPending = o->destroyPending_;
        const Transform& t = o->transform_;
        s.localPosition = t.localPosition;
        s.localRotation = t.localRotation;
        s.localScale = t.localScale;
        s.parent = t.parent_;
        s.children = t.children_;
        s.components = o->components_;
        s.states.reserve(o->components_.size());
        for (const auto& c : o->components_) {
            if (!c->type().copy)
                throw std::logic_error("WorldSnapshot: a " + c->type().name + " on \"" + o->name_ +
                                       "\" cannot be copied");
            s.states.push_back(c->type().copy(*c));
        }
        objects_.push_back(std::move(s));
    }
}

void WorldSnapshot::Restore() {
    Engine& e = engine_;
    assert(!e.inFrame_ && e.buildingDepth_ == 0);
    // Objects made since are released after the old ones are back, so that nothing they
    // point at goes first.
    std::vector<std::shared_ptr<SceneObject>> made = std::move(e.objects_);
    e.objects_.clear();
    e.objects_.reserve(objects_.size());
    for (const ObjectState& s : objects_) {
        SceneObject& o = *s.object;
        o.name_ = s.name;
        o.active_ = s.active;
        o.destroyPending_ = s.destroyPending;
        Transform& t = o.transform_;
        t.localPosition = s.localPosition;
        t.localRotation = s.localRotation;
        t.localScale = s.localScale;
        t.parent_ = s.parent;
        t.children_ = s.children;
        o.components_ = s.components;
        for (std::size_t i = 0; i < s.components.size(); ++i)
            s.components[i]->type().assign(*s.components[i], *s.states[i]);
        e.objects_.push_back(s.object);
    }
    e.nextId_ = nextId_;
    e.frame_ = frame_;
    e.presented_ = presented_;
    e.sceneLoads_ = sceneLoads_;
    e.lastPresented_ = lastPresented_;
    e.quit_ = quit_;
    e.presentedDigest_ = presentedDigest_;
    e.dt_ = dt_;
    e.frameDt_ = frameDt_;
    e.time_ = time_;
    e.screen_ = screen_;
    e.input_ = input_;
    e.sceneName_ = sceneName_;
    e.pendingScene_ = pendingScene_;
    e.pendingSceneDoc_ = pendingSceneDoc_;
    e.persistent_ = persistent_;
    e.destroys_ = destroys_;
    e.pendingAwake_.clear();
    e.templatesRefused_ = templatesRefused_;
    e.pictures_ = pictures_;
    e.drawList_ = drawList_;
    e.builtInputs_ = builtInputs_;  // the list is kept by the inputs it was built from
    e.sceneDigest_ = sceneDigest_;
    e.sceneUIItems_ = sceneUIItems_;
    e.pressedButton_ = pressedButton_;
    e.pressOnButton_ = pressOnButton_;
    putStaticsBack_();
    random::PutSourcesBack(random_);
    made.clear();
}

}  // namespace eng
