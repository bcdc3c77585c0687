/*
 * Buys upgrades in the shop of the real scene and checks the row's texts and colours, the coins
 * left, the level reached and the analytics events. SetUp writes known prices into the first
 * upgrade before the scene starts, then opens the shop and picks that upgrade's row, which Buy
 * presses. The shop and row pointers belong to the loaded scene, so OpenShop must run again after
 * a reload, while the upgrade itself comes from the content and is kept.
 */
#include "engine/core/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Wallet.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;

namespace {

// The shop of the real scene, selling four upgrades whose prices the tests set.
class PermanentShopTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        // Fixes the number of rows, which OpenShop asserts before it takes the first one.
        content.upgrades.shop.resize(4);
        upgrade = content.upgrades.shop[0];
        // Level 0 is the state before any purchase and gets no price. The two levels above it cost
        // 100 and 250, so 350 coins buy everything.
        upgrade->m_Levels = {{}, {}, {}};
        upgrade->m_Levels[0].m_Value = 1.0f;
        upgrade->m_Levels[1].m_Value = 1.2f;
        upgrade->m_Levels[1].m_Cost = 100.0f;
        upgrade->m_Levels[2].m_Value = 1.5f;
        upgrade->m_Levels[2].m_Cost = 250.0f;
        // The values are factors, shown as their distance from 1: 1.2 reads +20% and 1.5 reads
        // +50%.
        upgrade->m_IsPercentage = true;
        upgrade->m_UnitSymbol = "%";
        StartScene();
        OpenShop();
    }
    void OpenShop() {
        ASSERT_TRUE(driver.Click("ShopButton"));
        Frames(2); // the rows come a frame after the shop opens
        shop = app->ActiveScene().FindObjectOfType<UIPermanentUpgradesMenu>();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->Items().size(), 4u);
        row = shop->Items()[0];
    }
    // The driver's result is ignored on purpose, since some tests press when nothing can be bought
    // and judge by the level and the coins.
    void Buy() { driver.Click(*row->GetGameObject().GetComponentInChildren<engine::Button>()); }
    std::string Cost() const { return std::string(row->m_CostValueLabel->GetText()); }
    std::string Value() const { return std::string(row->m_UpgradeValueLabel->GetText()); }

    UpgradeDataPermanentPassive* upgrade = nullptr;
    UIPermanentUpgradesMenu* shop = nullptr;
    UIPermanentUpgradeItem* row = nullptr;
    engine::test::UiTestDriver driver{*app};
};

} // namespace

TEST_F(PermanentShopTest, RowsShowTheNextLevelsTotalValueAndPrice) {
    EXPECT_EQ(Cost(), "100");
    EXPECT_EQ(Value(), "+20%") << "the level's whole value, as a percentage";
    EXPECT_EQ(std::string(row->m_UpgradeDescription->GetText()), engine::ToUpper(upgrade->m_Title));
    for (std::size_t i = 0; i < shop->Items().size(); ++i) {
        EXPECT_EQ(shop->Items()[i]->m_Upgrade, content.upgrades.shop[i]) << "rows keep the display order";
    }
}

TEST_F(PermanentShopTest, APurchaseNeedsTheWholePrice) {
    Wallet::AddCurrency(Currency::COIN, 99.0f);
    Buy();
    EXPECT_EQ(upgrade->Level(), 0);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 99.0f);
    EXPECT_EQ(Cost(), "100");

    // This makes exactly 100 coins: having just the price is enough, and the purchase leaves 0.
    Wallet::AddCurrency(Currency::COIN, 1.0f);
    Buy();
    EXPECT_EQ(upgrade->Level(), 1);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 0.0f);
    EXPECT_EQ(Cost(), "250");
    EXPECT_EQ(Value(), "+50%");
    EXPECT_GE(prefs.FlushCount(), 2) << "coins and level are written at once";
}

TEST_F(PermanentShopTest, TheLastLevelTurnsTheRowToMaxLevelAndBuysNothingMore) {
    Wallet::AddCurrency(Currency::COIN, 1000.0f);
    Buy();
    Buy();
    EXPECT_EQ(upgrade->Level(), 2);
    EXPECT_EQ(Cost(), "MAX LEVEL");
    EXPECT_EQ(Value(), "+50%") << "the top level's value";
    float left = Wallet::GetCurrency(Currency::COIN);
    // 1000 - 100 - 250 = 650; the third press below must take nothing from it.
    EXPECT_FLOAT_EQ(left, 650.0f);
    Buy();
    EXPECT_EQ(upgrade->Level(), 2);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), left);
}

TEST_F(PermanentShopTest, TheBuyButtonShowsWhetherThePriceIsInReach) {
    // Reads the colour anew on each call, so the same expression shows the state after each step.
    auto color = [&] { return row->m_BuyBackground->Color(); };
    ASSERT_NE(row->m_BuyBackground, nullptr);
    EXPECT_EQ(color(), row->m_UnaffordableColor) << "no coins yet";
    Wallet::AddCurrency(Currency::COIN, 100.0f); // the balance changing alone repaints the row
    EXPECT_EQ(color(), row->m_AffordableColor);
    Buy();
    EXPECT_EQ(color(), row->m_UnaffordableColor) << "0 coins left for a price of 250";
    Wallet::AddCurrency(Currency::COIN, 250.0f);
    Buy();
    EXPECT_EQ(color(), row->m_MaxLevelColor);
}

TEST_F(PermanentShopTest, PurchasesReportTheLevelBoughtAndTheShopsTotal) {
    Wallet::AddCurrency(Currency::COIN, 1000.0f);
    // Drops the events recorded up to here, because the list below is compared as a whole, order
    // included.
    analytics.Clear();
    Buy();
    Buy();
    std::vector<std::string> texts;
    for (const auto& e : analytics.Entries()) {
        texts.push_back(e.text);
    }
    std::string name = upgrade->m_Title;
    // Each purchase sends two events. The suffix after the name starts at 00 for the first level
    // bought, while the Option number starts at 01.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Upgrades:Purchased:" + name + "00", "Upgrades:ByOrder:Option01:" + name + "00",
                         "Upgrades:Purchased:" + name + "01", "Upgrades:ByOrder:Option02:" + name + "01"}));
}

TEST_F(PermanentShopTest, AReloadShowsTheBoughtLevelsAndTheBalanceLeft) {
    Wallet::AddCurrency(Currency::COIN, 130.0f);
    Buy();
    app->LoadScene(app->ActiveScene().BuildIndex());
    // The new scene gets a frame before its shop button is clicked. The 30 coins expected below
    // are 130 less the price of 100.
    Frames(1);
    OpenShop();
    EXPECT_EQ(upgrade->Level(), 1);
    EXPECT_EQ(Cost(), "250");
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 30.0f);
}
