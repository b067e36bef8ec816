#pragma once

/// Whether an item of the type fits slot 0 to 5 of a card: slot s takes the types of category
/// s + 3 (s * 100 + 300 to s * 100 + 399). Slot -1 (the list of every item) takes every type.
bool fitsSlot(int type, int slot);
