// The UI root's one ordering rule: panels by band, then opening sequence, a nested panel over the
// whole of its parent, plain children (no panel order) below the panels by z; inside a panel,
// widgets by depth. Each case stacks full-screen touch targets and asks which one a touch finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentFixture.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanelOrder.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

using namespace Engine;

namespace {

// Gives each test an empty UI root and a way to stack competing targets. The depths and z values
// are mostly set against the expected winner, so a test fails if the wrong rule decides.
class PanelOrder : public PresentFixture {
protected:
    void SetUp() override {
        PresentFixture::SetUp();
        GameObject* rootObject = GameObject::Create("UI Root");
        root = rootObject->AddComponent<UIRoot>();
    }
    // A panel under `parent` (the root when null) holding one full-screen target at `depth`.
    GameObject* Panel(const std::string& name, GameObject* parent, int depth, bool ordered, int band = 0,
                      std::uint64_t sequence = 0, float z = 0.0f) {
        GameObject* panel = GameObject::Create(name, parent != nullptr ? parent : root->gameObject());
        panel->SetLayer(LayerMask::UI);
        panel->transform()->SetLocalPosition({0.0f, 0.0f, z});
        // Without this component the panel is a plain child: band and sequence are ignored and
        // only z places it.
        if (ordered) {
            auto* order = panel->AddComponent<UIPanelOrder>();
            order->band = band;
            order->sequence = sequence;
        }
        GameObject* target = GameObject::Create(name + "/Target", panel);
        target->SetLayer(LayerMask::UI);
        auto* widget = target->AddComponent<UIWidget>();
        // Larger than the screen, so all the targets overlap at the probed centre and order alone
        // picks the winner.
        widget->SetDimensions(2000, 2000);
        widget->SetDepth(depth);
        widget->SetCollider(true);
        // The target is returned, not its panel, because that is what Raycast reports. Tests reach
        // the panel through the target's parent.
        return target;
    }
    GameObject* TopAtCentre() {
        m_Engine->Frame();
        return root->Raycast({640.0f, 360.0f});
    }
    UIRoot* root = nullptr;
};

TEST_F(PanelOrder, BandThenOpeningSequenceDecideWhateverTheDepths) {
    GameObject* screen = Panel("Screen", nullptr, 900, true, 0, 1);
    GameObject* window = Panel("Window", nullptr, 5, true, 2, 2);
    EXPECT_EQ(TopAtCentre(), window) << "a higher band is in front, its depths notwithstanding";
    GameObject* later = Panel("LaterWindow", nullptr, 1, true, 2, 3);
    EXPECT_EQ(TopAtCentre(), later) << "in one band the panel opened later is in front";
    // Loses on depth, and on z as well, since lower z is nearer for plain children; only band 9
    // can put it in front.
    GameObject* popup = Panel("Popup", nullptr, 0, true, 9, 4, 500.0f);
    EXPECT_EQ(TopAtCentre(), popup) << "a panel's z plays no part";
    // Hiding a panel takes its target out too. With the three windows gone, the screen panel shows
    // it was underneath all along.
    popup->transform()->parent()->gameObject()->SetActive(false);
    later->transform()->parent()->gameObject()->SetActive(false);
    window->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_EQ(TopAtCentre(), screen);
}

TEST_F(PanelOrder, ANestedPanelDrawsOverItsParentAndAmongItsSiblingsByBand) {
    GameObject* hudTarget = Panel("Hud", nullptr, 800, true, 0, 1);
    GameObject* hud = hudTarget->transform()->parent()->gameObject();
    // Decision has the earlier sequence (3 against 4) and the lower depth, so only its band of 5
    // over 3 can win. Both also have to beat the parent's own target at depth 800.
    GameObject* decision = Panel("Decision", hud, 1, true, 5, 3);
    GameObject* info = Panel("Info", hud, 2, true, 3, 4);
    EXPECT_EQ(TopAtCentre(), decision) << "the decision band is over the information band, opened earlier or not";
    // Band 1 beats the Hud's 0 at root level. The nested bands 5 and 3 count only among siblings
    // inside the Hud, so they cannot lift their panels over Bar.
    GameObject* bar = Panel("Bar", nullptr, 0, true, 1, 2);
    EXPECT_EQ(TopAtCentre(), bar) << "a root panel of a higher band is over the HUD and all inside it";
    bar->transform()->parent()->gameObject()->SetActive(false);
    decision->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_EQ(TopAtCentre(), info);
}

TEST_F(PanelOrder, PlainChildrenKeepTheirZOrderBelowThePanels) {
    GameObject* far = Panel("Far", nullptr, 50, false, 0, 0, 10.0f);
    GameObject* near = Panel("Near", nullptr, 1, false, 0, 0, -1000.0f);
    EXPECT_EQ(TopAtCentre(), near) << "nearer z in front, whatever the depths";
    // Sits at z 0, behind Near's -1000, and still wins: having a panel order outranks any z of a
    // plain child.
    GameObject* panel = Panel("Panel", nullptr, 0, true, 0, 1);
    EXPECT_EQ(TopAtCentre(), panel);
    panel->transform()->parent()->gameObject()->SetActive(false);
    near->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_EQ(TopAtCentre(), far);
}

TEST_F(PanelOrder, InsideOnePanelWidgetsGoByDepthThenHierarchy) {
    GameObject* low = Panel("Doc", nullptr, 7, true, 0, 1);
    GameObject* doc = low->transform()->parent()->gameObject();
    // Added straight under the same panel, after the first target, so it is the later sibling.
    // That matters only once the depths are equal.
    GameObject* high = GameObject::Create("High", doc);
    auto* widget = high->AddComponent<UIWidget>();
    widget->SetDimensions(2000, 2000);
    widget->SetDepth(3);
    widget->SetCollider(true);
    EXPECT_EQ(TopAtCentre(), low) << "depth 7 over depth 3, though added first";
    widget->SetDepth(7);
    EXPECT_EQ(TopAtCentre(), high) << "equal depths: the later in the hierarchy";
}

}  // namespace
