#pragma once
// The store's and the hook-master panel's pictures, in the interface's style: the framed cards,
// the tab and buy plates, the ladders' progress bars, the unlock and weapon pictures. Sizes are
// canvas units of the 1920x1080 reference; each picture is shown at the size it is drawn.
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "game/art/InterfaceArt.h"

namespace eng {
class Services;
}

namespace game::art {

inline constexpr PictureSize kStorePanelSize{1440, 900};
inline constexpr PictureSize kStoreTabSize{380, 104};
inline constexpr PictureSize kBuyPlateSize{300, 100};
inline constexpr PictureSize kUnlockPlateSize{240, 90};
inline constexpr PictureSize kLadderCardSize{1320, 200};
inline constexpr PictureSize kUnlockCardSize{650, 210};
inline constexpr PictureSize kOfferCardSize{650, 560};
inline constexpr PictureSize kUpgradeBarSize{520, 48};
inline constexpr PictureSize kWeaponCardSize{300, 470};
inline constexpr PictureSize kWeaponPictureSize{200, 200};
inline constexpr PictureSize kEquipPlateSize{240, 90};
inline constexpr PictureSize kEquippedBadgeSize{220, 56};
inline constexpr PictureSize kHookMasterPanelSize{1000, 860};
inline constexpr PictureSize kHookMasterPictureSize{360, 360};
inline constexpr PictureSize kHookMasterPlateSize{460, 130};
inline constexpr int kUpgradeBarSteps = 4;

struct StoreSprites {
    eng::Sprite panel;                              // the store's card
    eng::Sprite tab;                                // a page's tab plate
    eng::Sprite buy;                                // the green buy plate
    eng::Sprite unlock;                             // the same, smaller
    eng::Sprite ad;                                 // the plum plate of an advertisement offer
    eng::Sprite ladderCard, unlockCard, offerCard;  // translucent bands behind a page's rows
    // The ladders' bars, one picture per level 0..4 (that many of four segments lit).
    std::vector<eng::Sprite> wingBars, shieldBars;
    eng::Sprite enemyTracing;   // a watchful eye
    eng::Sprite owned;          // a gold tick
    eng::Sprite weaponCard;     // behind one weapon of the weapons page
    eng::Sprite equip;          // the stone plate of an owned weapon's equip button
    eng::Sprite bowPicture;     // the bow, owned from the start
    eng::Sprite equippedBadge;  // the ribbon over the equipped weapon's button
    eng::Sprite hookMasterPanel;
    eng::Sprite hookMasterPicture;  // the gold hook under a crown
    eng::Sprite hookMasterPlate;
};

// Drawn on first use and kept for the run.
const StoreSprites& StoreArt(eng::Services& services);

// The hook-master picture bobbing and glowing, and a decoration's twinkle (its "Glow" child).
std::shared_ptr<const eng::AnimatorController> HookMasterPictureAnimation();

}  // namespace game::art
