// The text table in both languages, the start language and the menu captions built from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "game/platform/Platform.h"
#include "game/shell/Menus.h"
#include "game/shell/Texts.h"
#include "shared/Text.h"

using namespace trivok;

// Row 0 holds the German texts and row 1 the English ones, except the language-switch item, which
// each row shows in the other language so that a player who cannot read the current one still
// finds it.
TEST(Texts, BothRowsHoldEveryText) {
    TextTable t;
    t.fill();
    // Every id from 0 to kTextCount - 1 is checked in both rows, so a text missing in either
    // language fails with its number.
    for (std::size_t i = 0; i < kTextCount; ++i) {
        EXPECT_FALSE(t.get(0, static_cast<TextId>(i)).empty()) << i;
        EXPECT_FALSE(t.get(1, static_cast<TextId>(i)).empty()) << i;
    }
    EXPECT_EQ(t.get(0, TextId::TxtLives), "Leben:  ");
    EXPECT_EQ(t.get(1, TextId::TxtLives), "Lives: ");
    EXPECT_EQ(t.get(0, TextId::TxtChangeLanguage), "Change Language");
    // The table stores Windows-1252 bytes, so texts with umlauts or accents are compared after
    // conversion to UTF-8.
    EXPECT_EQ(cp1252ToUtf8(t.get(1, TextId::TxtChangeLanguage)), "Sprache ändern");
    EXPECT_EQ(t.get(0, TextId::TxtBackgroundsOff), "Hintergr\xFCnde: AUS");  // stored as Windows-1252
    EXPECT_EQ(cp1252ToUtf8(t.get(1, TextId::TxtWin3)), "here is no ending sequence! (We weren´t able to");
    EXPECT_EQ(t.get(1, TextId::TxtWin4), "afford it, anyway; Donate us money! " + std::string(kWebAddress) + ")");
    EXPECT_EQ(t.get(0, TextId::TxtScore), "Punkte: ");
    EXPECT_EQ(t.get(1, TextId::MsgDisplayInitFailed), "Direct Draw could not be initialized!");
}

TEST(Texts, StartLanguageFollowsTheLocale) {
    struct Case {
        const char* locale;
        int language;
    };
    // Only the English locales here give 1; every other locale, including "C", "POSIX" and the
    // empty string, falls back to 0.
    for (Case c : {Case{"de_DE.UTF-8", 0}, Case{"de_AT", 0}, Case{"en_US.UTF-8", 1}, Case{"en_GB@euro", 1},
                   Case{"en", 1}, Case{"fr_FR.UTF-8", 0}, Case{"C", 0}, Case{"POSIX", 0}, Case{"", 0}})
        EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(Texts, UserLanguagePrefersLcAllThenLcMessagesThenLang) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LC_ALL", "", 1);
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides over LANG.
    EXPECT_EQ(userDefaultLanguage(), 0);
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(userDefaultLanguage(), 1);
    ::setenv("LC_ALL", "de_CH", 1);
    // A non-empty LC_ALL overrides both LC_MESSAGES and LANG.
    EXPECT_EQ(userDefaultLanguage(), 0);
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
}

TEST(Menus, BuildingResetsThreeOptionsAndKeepsMusicAndEffects) {
    TextTable t;
    t.fill();
    MenuSet menus{};
    buildMenus(menus, t, 0);
    EXPECT_EQ(menus[0].itemCount, 13);
    EXPECT_EQ(menus[0].parent, 255);
    EXPECT_EQ(menus[2].items[1].caption, "Musik: AUS");  // nothing was on before the first build
    menus[2].items[1].caption = t.get(0, TextId::TxtMusicOn);
    menus[0].items[kMainMultiplayerItem].caption = t.get(0, TextId::TxtMultiplayerOn);
    menus[0].items[kMainBackgroundsItem].caption = t.get(0, TextId::TxtBackgroundsOff);
    // Rebuilding in English translates the music and effects captions in the state they had, but
    // resets multiplayer to off, backgrounds to on and full screen to off.
    buildMenus(menus, t, 1);
    EXPECT_EQ(menus[2].items[1].caption, "Music: ON");
    EXPECT_EQ(menus[2].items[2].caption, "SoundFX: OFF");
    EXPECT_EQ(menus[0].items[kMainMultiplayerItem].caption, "Multiplayer: OFF");
    EXPECT_EQ(menus[0].items[kMainBackgroundsItem].caption, "Backgrounds: ON");
    EXPECT_EQ(menus[0].items[kMainFullScreenItem].caption, "Full Screen: OFF (F4)");
    EXPECT_EQ(menus[1].title, "Enter Playernames");
    EXPECT_EQ(menus[3].items[1].command, CmdEditMapName);
    buildMenus(menus, t, 0);
    EXPECT_EQ(menus[2].items[1].caption, "Musik: AN");
}

TEST(Texts, DialogsGetAUtf8LocaleWhereTheUsersIsNone) {
    // German texts drawn under "C", or a locale that is not installed, would end at the first "ä".
    const char* old = std::getenv("LC_ALL");
    // LC_ALL is saved so the process environment can be restored after the test overwrites it.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    for (const char* locale : {"C", "de_DE.ISO-8859-1-not-installed", "C.UTF-8"}) {
        ::setenv("LC_ALL", locale, 1);
        const bool utf8 = std::string_view(locale) == "C.UTF-8";
        EXPECT_EQ(userLocaleIsUtf8(), utf8) << locale;
        {
            // While the guard lives, LC_ALL is C.UTF-8; its destructor puts the earlier value
            // back, as checked after the block.
            Utf8LocaleForDialogs dialogs;
            EXPECT_STREQ(std::getenv("LC_ALL"), "C.UTF-8") << locale;
            EXPECT_TRUE(userLocaleIsUtf8()) << locale;
        }
        EXPECT_STREQ(std::getenv("LC_ALL"), locale);  // the user's locale again once the dialog is gone
    }
    if (saved) ::setenv("LC_ALL", saved->c_str(), 1);
    else ::unsetenv("LC_ALL");
}
