// The store's weapons page: the bow's card, owned from the start, stands at the left; the swords'
// cards follow in a horizontal list that fades its cards in only near the middle of the screen.
// A sword's card offers it for gems until it is owned, then shows its equip button, named with
// the sword's list position. The "EQUIPPED" badge takes the place of the equip button of what is
// equipped.
#include <string>

#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/SwordArt.h"
#include "game/economy/ShopTables.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RectTransformRenderingHandler.h"
#include "game/scenes/StoreBuilder.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;
using eng::Vec2;

constexpr float kListY = 40;
constexpr Vec2 kBowCardAt{-500, kListY};
constexpr float kListLeft = -330, kListRight = 660;
constexpr float kCardStep = art::kWeaponCardSize.w + 40;
constexpr Vec2 kCardSize{art::kWeaponCardSize.w, art::kWeaponCardSize.h};
// Within a card: the name, the picture, and the foot that holds the offer or the owned view.
constexpr Vec2 kNameAt{0, 200};
constexpr Vec2 kPictureAt{0, 70};
constexpr Vec2 kFootAt{0, -130};
constexpr Vec2 kFootSize{280, 190};
// Within the foot: the price or the owned line above, the button (or the badge) below.
constexpr Vec2 kFootLineAt{0, 45};
constexpr Vec2 kFootButtonAt{0, -45};

struct CardParts {
    eng::GameObject& card;
    eng::GameObject& owned;
};

// A card with its name and picture, and the foot's owned view: the line and the equip button.
CardParts WeaponCard(StoreBuilder& s, eng::GameObject& parent, const char* name, Vec2 at,
                     const std::string& title, const eng::Sprite& picture, Vec2 pictureSize) {
    eng::GameObject& card = ui::Element(s.b.scene, parent, name, anchor::kCenter, at, kCardSize);
    ui::AddImage(card, s.art.weaponCard, false);
    s.Label(card, "Name", kNameAt, {270, 50}, title, 34, pal::kGoldLight, eng::TextAlign::Center);
    s.Picture(card, "Picture", kPictureAt, pictureSize, picture);
    eng::GameObject& owned =
        ui::Element(s.b.scene, card, "Owned", anchor::kCenter, kFootAt, kFootSize);
    s.Label(owned, "Line", kFootLineAt, {260, 50}, "OWNED", 36, pal::kSteel,
            eng::TextAlign::Center);
    return {card, owned};
}

// The equip button, with the UI group that hides it while its weapon is the equipped one.
eng::Button& EquipButton(StoreBuilder& s, eng::GameObject& owned, const std::string& name,
                         bool shown) {
    eng::Button& button =
        ui::PlateButton(s.b.scene, owned, name.c_str(), anchor::kCenter, kFootButtonAt,
                        {art::kEquipPlateSize.w, art::kEquipPlateSize.h}, s.art.equip, "EQUIP", 40)
            .button;
    ui::AddGroup(button.gameObject(), shown);
    return button;
}

void BuildBowCard(StoreBuilder& s, eng::GameObject& page, WeaponPurchaseManager& shop) {
    CardParts bow = WeaponCard(s, page, "Bow", kBowCardAt, "BOW", s.art.bowPicture,
                               {art::kWeaponPictureSize.w, art::kWeaponPictureSize.h});
    // The badge starts in the place of the bow's button: the bow is what a fresh game has
    // equipped.
    shop.weaponEquipDefaultButton = &EquipButton(s, bow.owned, "EquipBow", false);
    eng::GameObject& badge =
        ui::Element(s.b.scene, bow.owned, "Equipped", anchor::kCenter, kFootButtonAt,
                    {art::kEquippedBadgeSize.w, art::kEquippedBadgeSize.h});
    shop.equippedImage = &ui::AddImage(badge, s.art.equippedBadge, false);
}

void BuildSwordCard(StoreBuilder& s, eng::GameObject& cards, WeaponPurchaseManager& shop, int k,
                    float x) {
    const SwordEntry& sword = ShopTables::Game().swords[static_cast<size_t>(k)];
    const eng::Sprite picture = art::SwordPicture(eng::Assets::Of(s.b.scene.services()), k);
    CardParts parts = WeaponCard(s, cards, "Card", {x, 0}, sword.name, picture,
                                 {art::kSwordPictureSize.w, art::kSwordPictureSize.h});
    shop.weapons.push_back({sword.cost, false});
    // Owned view hidden until the sword is bought; loading sets both from the saved flags.
    shop.weaponClassCanvases.push_back(&ui::AddGroup(parts.owned, false));
    shop.weaponEquipButtons.push_back(&EquipButton(s, parts.owned, std::to_string(k), true));

    eng::GameObject& offer =
        ui::Element(s.b.scene, parts.card, "Offer", anchor::kCenter, kFootAt, kFootSize);
    shop.weaponPurchaseCanvases.push_back(&ui::AddGroup(offer, true));
    s.Price(offer, {-40, kFootLineAt.y}, sword.cost);
    eng::Button& buy =
        ui::PlateButton(s.b.scene, offer, "Buy", anchor::kCenter, kFootButtonAt,
                        {art::kUnlockPlateSize.w, art::kUnlockPlateSize.h}, s.art.unlock, "BUY", 40)
            .button;
    buy.onClick.AddListener([shop = eng::Ref<WeaponPurchaseManager>(&shop), k] {
        if (shop)
            shop->CheckPurchase(k);
    });
    ui::AddGroup(parts.card, true);
    s.b.gm.rects.push_back(&parts.card.AddComponent<RectTransformRenderingHandler>());
}

}  // namespace

WeaponPurchaseManager& BuildWeaponsPage(StoreBuilder& s, eng::GameObject& page) {
    const float listWidth = kListRight - kListLeft;
    eng::GameObject& list =
        ui::Element(s.b.scene, page, "List", anchor::kCenter,
                    {(kListLeft + kListRight) * 0.5f, kListY}, {listWidth, kCardSize.y + 90});
    auto& view = list.AddComponent<eng::ScrollRect>();
    view.vertical = false;
    view.scrollSensitivity = kCardStep * 0.5f;  // half a card a notch
    // A transparent image so the whole viewport catches the drag and the wheel.
    ui::AddImage(list, eng::Sprite{}, true).color = eng::Color{0, 0, 0, 0};

    auto& shop = page.AddComponent<WeaponPurchaseManager>();
    const auto count = static_cast<float>(ShopTables::Game().swords.size());
    const float width = kCardStep * count + 40;
    eng::GameObject& cards = ui::Element(s.b.scene, list, "Cards", {0, 0.5f}, {width * 0.5f, 0},
                                         {width, kCardSize.y + 90});
    auto* content = cards.GetComponent<eng::RectTransform>();
    view.content = content;
    s.b.gm.storeContent = content;
    for (int k = 0; k < static_cast<int>(ShopTables::Game().swords.size()); ++k)
        BuildSwordCard(s, cards, shop, k,
                       -width * 0.5f + 20 + kCardStep * (static_cast<float>(k) + 0.5f));

    BuildBowCard(s, page, shop);
    s.Label(page, "Hint", {0, -310}, {1000, 50}, "Drag or turn the wheel to browse", 34,
            pal::kSteel, eng::TextAlign::Center);
    return shop;
}

}  // namespace game
