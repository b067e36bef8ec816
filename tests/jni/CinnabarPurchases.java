package org.cinnabar.game;

/** The host's purchase flow for the currency store's packs, called on the game thread. */
public interface CinnabarPurchases {
    /**
     * Starts selling the pack (shows the payment sheet) and returns at once: true when the
     * purchase has started, false when none can be made. A payment that goes through is reported
     * later, between frames, with nativePurchaseCompleted(pack).
     */
    boolean startPurchase(int pack, int amount, int price);
}
