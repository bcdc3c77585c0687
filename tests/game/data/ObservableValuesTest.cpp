/*
 * Checks the values that game code watches or keeps: plain and saved variables, the wallet and the
 * transfer store. Listeners count the notifications, and the fixture's preferences tell stored
 * values from flushed ones. Saved variables and the wallet must flush as they are written.
 */
#include "engine/core/Log.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/TransferData.h"
#include "game/data/Wallet.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {
class ObservableValuesTest : public test::GameTest {};
} // namespace

TEST_F(ObservableValuesTest, EveryWriteNotifiesEvenWhenEqual) {
    FloatVariable v("v", 1.0f);
    int notified = 0;
    v.OnValueChanged.Add(this, 0, [&] { ++notified; });
    v.SetValue(2.0f);
    // The value does not change here, and the listener is called all the same.
    v.SetValue(2.0f);
    EXPECT_EQ(notified, 2);
    EXPECT_FLOAT_EQ(v.Value(), 2.0f);
}

TEST_F(ObservableValuesTest, SavedIntegersShareTheirKeyAndFlushAtOnce) {
    IntSaveVariable a("STAGE"), b("STAGE");
    EXPECT_EQ(a.Value(), 0) << "a fresh install reads 0";
    int notified = 0;
    // The listener is on b alone: the write through a changes what b reads without calling it.
    b.OnValueChanged.Add(this, 0, [&] { ++notified; });
    a.SetValue(4);
    EXPECT_EQ(b.Value(), 4);
    EXPECT_EQ(prefs.FlushedInt("STAGE"), 4);
    EXPECT_EQ(notified, 0) << "each asset raises its own event";
    b.SetValue(4);
    EXPECT_EQ(notified, 1);
}

TEST_F(ObservableValuesTest, WalletAddsRemovesFlushesAndNotifies) {
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 0.0f);
    int updates = 0;
    Wallet::OnCurrencyUpdated.Add(this, 0, [&] { ++updates; });
    Wallet::AddCurrency(Currency::COIN, 2.5f);
    Wallet::AddCurrency(Currency::COIN, 2.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Wallet.COIN"), 5.0f);
    // A removal is not stopped at zero: 2.5 + 2.5 - 6 = -1.
    Wallet::RemoveCurrency(Currency::COIN, 6.0f);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), -1.0f)
        << "callers check affordability, not the wallet";
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(prefs.FlushCount(), 3);
}

TEST_F(ObservableValuesTest, TransferDataDefaultsAndTypeMismatch) {
    TransferData::DeleteAll();
    EXPECT_FLOAT_EQ(TransferData::GetFloat("k", 0.5f), 0.5f);
    TransferData::SetFloat("k", 2.0f);
    EXPECT_FLOAT_EQ(TransferData::GetFloat("k", 0.5f), 2.0f);
    // The key k holds a float, so GetInt falls back to 0 and logs a message, which the capture
    // must be in place to catch.
    engine::LogCapture capture;
    EXPECT_EQ(TransferData::GetInt("k"), 0);
    EXPECT_TRUE(capture.ContainsPart("another type"));
    TransferData::DeleteKey("k");
    EXPECT_FALSE(TransferData::HasKey("k"));
    TransferData::SetString("s", "x");
    TransferData::DeleteAll();
    EXPECT_EQ(TransferData::GetString("s", "none"), "none");
}
