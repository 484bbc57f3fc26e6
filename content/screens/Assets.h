#pragma once
// Names of the shared UI pictures and atlas fonts, used both by the jobs that draw
// them and by the layouts that place them.

#include "content/common/Layout.h"

namespace content::assets {

using layout::AtlasFont;
using layout::ButtonLook;

// Atlas fonts: thirteen cells ". / 0 1 2 3 4 5 6 7 8 9 :" (byte order from '.').
// The level clock's fonts draw '.' as a colon, the life countdown's '/': both
// read as minutes and seconds, while "0/5" and "1/1" keep their slash.
inline const AtlasFont fontCounter{"res/fonts/digits_counter.png", 26, 40, '.'};
inline const AtlasFont fontTime{"res/fonts/digits_time.png", 34, 52, '.'};
inline const AtlasFont fontTimeRed{"res/fonts/digits_time_red.png", 34, 52, '.'};
inline const AtlasFont fontLevel{"res/fonts/digits_level.png", 30, 44, '.'};
inline const AtlasFont fontBig{"res/fonts/digits_big.png", 52, 76, '.'};
inline const AtlasFont fontSmall{"res/fonts/digits_small.png", 22, 32, '.'};
inline const AtlasFont fontLifeTime{"res/fonts/digits_life_time.png", 22, 32, '.'};
// Printable ASCII, ' ' to '~', in one row of cells: the case board's names.
inline const AtlasFont fontBoardName{"res/fonts/text_board.png", 16, 30, ' '};
inline const AtlasFont fontBoardNameBig{"res/fonts/text_board_big.png", 24, 44, ' '};

// Backgrounds cover the design area plus the extra height of the tallest screen
// above and below, so screens that are lifted and screens that are not both fill.
inline constexpr const char* bgNight = "res/ui/bg_night.png"; // 720 x 1760
inline constexpr const char* bgMap = "res/ui/bg_map.png";     // 720 x 1760
inline constexpr int bgHeight = 1760;

inline constexpr const char* logoEmblem = "res/ui/logo_emblem.png";
inline constexpr const char* logoTitle = "res/ui/logo_title.png";
inline constexpr const char* logoStudio = "res/ui/logo_studio.png";
inline constexpr const char* mainTitle = "res/ui/main_title.png";
inline constexpr const char* mainCase = "res/ui/main_case_board.png";

inline constexpr const char* topBar =
    "res/ui/top_bar.png"; // 720 x 320, reaches above the top of tall screens
inline constexpr const char* counterCoin = "res/ui/counter_coin.png";
inline constexpr const char* counterLife = "res/ui/counter_life.png";
inline constexpr const char* tagFull = "res/ui/tag_full.png";
inline constexpr const char* badgeVideo = "res/ui/badge_video.png";
inline constexpr const char* iconCoin = "res/ui/icon_coin.png";
inline constexpr const char* iconHeart = "res/ui/icon_heart.png";
inline constexpr const char* iconClock = "res/ui/icon_clock.png";
inline constexpr const char* iconMagnifier = "res/ui/icon_magnifier.png";
inline constexpr const char* iconVideo = "res/ui/icon_video.png";
inline constexpr const char* promoIconFrame = "res/ui/promo_icon_default.png"; // 114 x 114

// Play top bar.
inline constexpr const char* playBar = "res/ui/play_bar.png"; // 720 x 320
inline constexpr const char* slotOff = "res/ui/slot_off.png";
inline constexpr const char* slotOn = "res/ui/slot_on.png";
inline constexpr const char* slotClue = "res/ui/slot_clue_plain.png";
inline constexpr const char* timeGlow = "res/ui/time_glow_red.png";
inline constexpr const char* timePlate = "res/ui/time_plate.png";

// Level map.
inline constexpr const char* levelWon = "res/ui/level_won.png";
inline constexpr const char* mapPath = "res/ui/map_path.png";
inline constexpr const char* chapterPlateStem = "res/ui/map_chapter_"; // + n + ".png"
// The ten level stops of a map page, in design units inside the page (bottom-left origin);
// the page's trail picture joins them.
inline constexpr double levelStops[10][2] = {{130, 650}, {300, 690}, {470, 650}, {610, 550}, {450, 470},
                                             {270, 450}, {120, 350}, {260, 240}, {450, 220}, {600, 110}};

// Dialog cards and titles.
inline constexpr const char* cardLarge = "res/ui/card_large.png";   // 640 x 900
inline constexpr const char* cardMedium = "res/ui/card_medium.png"; // 640 x 700
inline constexpr const char* cardSmall = "res/ui/card_small.png";   // 620 x 520
inline constexpr const char* ribbon = "res/ui/ribbon_";             // + key + ".png"
inline constexpr const char* textLine = "res/ui/text_";             // + key + ".png"
inline constexpr const char* clueSlotFrame = "res/ui/clue_slot_frame.png";
inline constexpr const char* loadingBar = "res/ui/loading_bar.png";
inline constexpr const char* loadingTrack = "res/ui/loading_track.png";
inline constexpr const char* loginDay = "res/ui/login_day.png";
inline constexpr const char* loginClaimed = "res/ui/login_claimed.png";
inline constexpr const char* loginGlow = "res/ui/login_glow.png";
inline constexpr const char* loginDayLabel = "res/ui/login_day_"; // + n + ".png"
inline constexpr const char* teachHole = "res/ui/teach_hole.png";
inline constexpr const char* teachHand = "res/ui/teach_hand.png";
inline constexpr const char* switchOn = "res/df_common/btsoundon.png";
inline constexpr const char* switchOff = "res/df_common/btsoundoff.png";
inline constexpr const char* starBurst = "res/ui/star_burst.png";
inline constexpr const char* shopCoins = "res/ui/shop_coin_pile.png";
inline constexpr const char* shopHearts = "res/ui/shop_hearts.png";
inline constexpr const char* adFullDefault = "res/qmadscpi/ad_full_default.png"; // 560 x 700

// Buttons (each stem has _normal, _pressed and _disabled pictures).
inline const ButtonLook btnSettings{"res/ui/btn/settings"};
inline const ButtonLook btnAddCoin{"res/ui/btn/add_coin"};
inline const ButtonLook btnAddLife{"res/ui/btn/add_life"};
inline const ButtonLook btnPlay{"res/ui/btn/play"};
inline const ButtonLook btnPromo{"res/ui/btn/promo"};
inline const ButtonLook btnHome{"res/ui/btn/home"};
inline const ButtonLook btnPrev{"res/ui/btn/prev"};
inline const ButtonLook btnNext{"res/ui/btn/next"};
inline const ButtonLook btnLevel{"res/ui/btn/level"};
inline const ButtonLook btnPause{"res/ui/btn/pause"};
inline const ButtonLook btnHint{"res/ui/btn/hint"};
inline const ButtonLook btnAddTime{"res/ui/btn/add_time"};
inline const ButtonLook btnClose{"res/ui/btn/close"};
inline const ButtonLook btnMap{"res/ui/btn/map"};
inline const ButtonLook btnRetry{"res/ui/btn/retry"};
inline const ButtonLook btnShowMe{"res/ui/btn/show_me"};
inline const ButtonLook btnNextLevel{"res/ui/btn/next_level"};
inline const ButtonLook btnVideoCoins{"res/ui/btn/video_coins"};
inline const ButtonLook btnVideoLife{"res/ui/btn/video_life"};
inline const ButtonLook btnBuyLives{"res/ui/btn/buy_lives"};
inline const ButtonLook btnCoinsInfo{"res/ui/btn/coins_info"};
inline const ButtonLook btnContinue{"res/ui/btn/continue"};
inline const ButtonLook btnStart{"res/ui/btn/start"};
inline const ButtonLook btnResume{"res/ui/btn/resume"};
inline const ButtonLook btnQuitMap{"res/ui/btn/quit_map"};
inline const ButtonLook btnQuitMenu{"res/ui/btn/quit_menu"};
inline const ButtonLook btnExit{"res/ui/btn/exit"};
inline const ButtonLook btnCancel{"res/ui/btn/cancel"};
inline const ButtonLook btnRate{"res/ui/btn/rate"};
inline const ButtonLook btnLater{"res/ui/btn/later"};
inline const ButtonLook btnRateSmall{"res/ui/btn/rate_small"};
inline const ButtonLook btnShare{"res/ui/btn/share"};
inline const ButtonLook btnClaim{"res/ui/btn/claim"};
inline const ButtonLook btnStay{"res/ui/btn/stay"};
inline const ButtonLook btnGetIt{"res/ui/btn/get_it"};
inline const ButtonLook btnMoreGames{"res/ui/btn/more_games"};
inline const ButtonLook btnIconSlot{"res/ui/btn/icon_slot"};
inline const ButtonLook btnDay{"res/ui/btn/day"};
inline const ButtonLook btnBoard{"res/ui/btn/board"};
inline const ButtonLook btnTakePart{"res/ui/btn/take_part"};
inline const ButtonLook btnNotNow{"res/ui/btn/not_now"};
inline const ButtonLook btnOtherName{"res/ui/btn/other_name"};
inline const ButtonLook btnUseName{"res/ui/btn/use_name"};
inline const ButtonLook btnChangeName{"res/ui/btn/change_name"};

// The weekly case board.
inline constexpr const char* boardRow = "res/ui/board_row.png";              // 580 x 52
inline constexpr const char* boardRowMe = "res/ui/board_row_me.png";         // 600 x 64
inline constexpr const char* boardNamePlate = "res/ui/board_name_plate.png"; // 560 x 96
inline constexpr int boardRowHeight = 56;
inline constexpr int boardRowCount = 50;

} // namespace content::assets
