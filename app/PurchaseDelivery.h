#pragma once

/// Delivers a pack whose payment went through (the host's purchase flow): credits it
/// (`PremiumPacks::credit`) and posts "buy", so the open pages show the new balance. False,
/// posting nothing, where the credit is refused.
bool deliverPurchase(int pack);
