/*
 * Opens a temporary list of item buttons below its widget and takes the clicked item as the value.
 * Open builds the objects under the UI root rather than under this object, so only the m_List
 * reference ties them together, and Close must run when this component is disabled or destroyed. A
 * click toggles the list, and losing the selection closes it unless the selection went into the
 * list itself.
 */
#include "engine/ui/UIPopupList.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace Engine {

// The collider is what lets UIRoot's raycast find this object and send it clicks.
void UIPopupList::Awake() {
    UIWidget* own = GetComponent<UIWidget>();
    if (own == nullptr) own = gameObject()->AddComponent<UIWidget>();
    own->SetCollider(true);
}

// The label is written even when the value stays the same, which brings a stale label back in
// line; only a real change is reported. The value is not checked against the items.
void UIPopupList::SetValue(const std::string& value) {
    const bool changed = value != m_Value;
    m_Value = value;
    if (GameObject* o = m_Label.empty() ? nullptr : gameObject()->Find(m_Label))
        if (auto* l = o->GetComponent<UILabel>()) l->SetText(m_Value);
    if (changed) onChange.Invoke();
}

void UIPopupList::OnUIClick() {
    if (isOpen()) Close();
    else Open();
}

void UIPopupList::OnUISelect(bool selected) {
    GameObject* list = m_List.Get();
    if (selected || list == nullptr) return;
    // A touch on one of the list's items keeps it open until that item's click.
    GameObject* now = UIRoot::selectedObject();
    // UIRoot stores the new selection before it sends this event, so selectedObject() already
    // names the touched object. Selection moves on touch down and the click comes on release;
    // closing here would remove the item before its click.
    if (now != nullptr && now->transform()->IsChildOf(list->transform())) return;
    Close();
}

// Does nothing when already open, without items, or when there is no UIRoot above or no widget to
// take the size and position from.
void UIPopupList::Open() {
    if (isOpen() || items.empty()) return;
    UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
    const UIWidget* own = GetComponent<UIWidget>();
    if (root == nullptr || own == nullptr) return;
    const UIRect r = own->localRect();
    const float width = r.Width();
    const float height = static_cast<float>(m_ItemHeight) * static_cast<float>(items.size());
    // Just below the widget, in the root's space.
    const Vector3 corner = root->transform()->InverseTransformPoint(transform()->TransformPoint({r.left, r.bottom, 0.0f}));

    // As a direct child of the root the list is not cut by clipping widgets around the drop-down,
    // such as a scroll view. Its position must therefore be in root space.
    GameObject* list = GameObject::Create("DropDown List", root->gameObject());
    list->SetLayer(LayerMask::UI);
    list->transform()->SetLocalPosition({corner.x, corner.y, LIST_Z});
    auto* background = list->AddComponent<UISprite>();
    // With this pivot the background extends right and down from the corner computed above.
    background->SetPivot(UIPivot::TopLeft);
    background->SetDimensions(static_cast<int>(width), static_cast<int>(height));
    background->SetColor(m_ListColor);
    background->SetCollider(true);
    // Background, touch sprite and caption take rising depths, so they stack in that order and
    // touches reach the items before the background.
    background->SetDepth(own->depth() + 100);
    // The item callbacks hold a Ref instead of a plain pointer, so a click does nothing once the
    // drop-down is gone.
    Ref<UIPopupList> self(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i), list);
        item->SetLayer(LayerMask::UI);
        // The centre of the row, from the list's top left corner: at width 200 and item height 40,
        // Item0 is at (100, -20) and Item1 at (100, -60).
        item->transform()->SetLocalPosition({width * 0.5f, -static_cast<float>(m_ItemHeight) * (static_cast<float>(i) + 0.5f), 0.0f});
        auto* hit = item->AddComponent<UISprite>();
        hit->SetDimensions(static_cast<int>(width), m_ItemHeight);
        hit->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});   // invisible: only a touch target
        hit->SetDepth(own->depth() + 101);
        auto* button = item->AddComponent<UIButton>();
        auto* text = GameObject::Create("Label", item)->AddComponent<UILabel>();
        text->SetDimensions(static_cast<int>(width) - 8, m_ItemHeight);
        text->SetFontSize(m_FontSize);
        text->SetColor(m_TextColor);
        text->SetDepth(own->depth() + 102);
        text->SetText(items[i]);
        // Each button keeps its own copy, so editing items while the list is open does not change
        // what a click selects.
        const std::string choice = items[i];
        button->onClick.Add([self, choice] {
            if (UIPopupList* popup = self.Get()) {
                popup->SetValue(choice);
                popup->Close();
            }
        });
    }
    m_List = list;
}

// May be called at any time: with no list, or one already destroyed, only the reference is reset.
void UIPopupList::Close() {
    if (GameObject* list = m_List.Get()) Destroy(list);
    m_List.Reset();
}

void UIPopupList::Read(const boost::json::object& in) {
    items = JsonFields::GetStrings(in, "items");
    m_Value = JsonFields::GetString(in, "value", m_Value);
    m_Label = JsonFields::GetString(in, "label", m_Label);
    // The setters apply the same lower limits as calls from code.
    SetItemHeight(JsonFields::GetInt(in, "itemHeight", m_ItemHeight));
    SetFontSize(JsonFields::GetInt(in, "fontSize", m_FontSize));
    m_ListColor = JsonFields::GetColor(in, "listColor", m_ListColor);
    m_TextColor = JsonFields::GetColor(in, "textColor", m_TextColor);
}

void UIPopupList::Write(boost::json::object& out) const {
    out["items"] = JsonFields::FromStrings(items);
    out["value"] = m_Value;
    out["label"] = m_Label;
    out["itemHeight"] = m_ItemHeight;
    out["fontSize"] = m_FontSize;
    out["listColor"] = JsonFields::FromColor(m_ListColor);
    out["textColor"] = JsonFields::FromColor(m_TextColor);
}

}  // namespace Engine
