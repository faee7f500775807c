// The network link's keys in the settings store: each running instance keeps a key and pairings
// of its own, the first under the plain names.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "runtime/shell_settings.h"
#include "runtime/shell_workfolder.h"
#include "shell/link_keys.h"
#include "tests/shell/shell_test_util.h"

namespace {

TLinkKey Key(uint8_t fill) {
  TLinkKey key;
  key.fill(fill);
  return key;
}

TEST(LinkKeys, EachInstanceKeepsItsOwnKeyAndPairings) {
  EnsureApplication();
  ShellSetApplicationIdentity();
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
  const int64_t saved = ShellWorkFolder().instanceNumber;
  CLinkKeyStore store;
  for (int64_t instance : {0, 1, 2}) {
    ShellWorkFolder().instanceNumber = instance;
    store.SaveIdentity(Key(uint8_t(0x10 + instance)));
    store.SavePaired({{Key(uint8_t(0x20 + instance)), L"peer" + std::to_wstring(instance)}});
  }
  for (int64_t instance : {0, 1, 2}) {
    SCOPED_TRACE(instance);
    ShellWorkFolder().instanceNumber = instance;
    TLinkKey secret{};
    ASSERT_TRUE(store.LoadIdentity(secret));
    EXPECT_EQ(secret, Key(uint8_t(0x10 + instance)));
    const std::vector<TPairedPeer> paired = store.LoadPaired();
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(paired[0].key, Key(uint8_t(0x20 + instance)));
    EXPECT_EQ(paired[0].name, L"peer" + std::to_wstring(instance));
  }
  // The first instance's entries keep the names that stores written before hold.
  QSettings settings;
  EXPECT_EQ(settings.value("LinkIdentityKey").toString(), QString::fromLatin1(QByteArray(32, 0x10).toHex()));
  EXPECT_TRUE(settings.contains("LinkIdentityKey_1"));
  EXPECT_TRUE(settings.contains("LinkPairedPeers_2"));
  ShellWorkFolder().instanceNumber = 3;
  TLinkKey none{};
  EXPECT_FALSE(store.LoadIdentity(none)) << "a new instance makes a key of its own";
  ShellWorkFolder().instanceNumber = saved;
}

}  // namespace
