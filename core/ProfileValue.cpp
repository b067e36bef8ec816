/*
 * Reads and writes one profile number by its key in the shared settings store.
 */
#include "core/ProfileValue.h"

#include "engine/base/SettingsStore.h"

int ProfileValue::read() const { return engine::SettingsStore::instance().getIntegerForKey(key, fallback); }

void ProfileValue::write(int value) const { engine::SettingsStore::instance().setIntegerForKey(key, value); }
