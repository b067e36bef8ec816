#pragma once

/// What one claim of the idle allowance paid.
struct Allowance {
    int silver = 0;
    int premium = 0;
};

/// The idle allowance: 20 silver a minute and a premium coin every five since the last claim (by
/// the engine's wall clock), capped together. Pays, keeps the claim time and flushes the store. A
/// clock set back before the last claim pays nothing and keeps that claim's time.
Allowance claimIdleAllowance();
/// Whether a claim now would pay the caps: waiting longer earns nothing more (the home page's
/// badge). Reads the clock and the store only.
bool idleAllowanceAtCap();
/// Whether the allowance has been claimed before: a claim stores its time.
bool idleAllowanceClaimedOnce();
