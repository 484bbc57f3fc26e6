package com.qm.diffcase.test;

/**
 * Test-only queries that libdiffcase.so answers when it is built with its
 * test probe: what a player would see. Positions are surface pixels with the
 * origin at the top-left, as x0, y0, x1, y1, ...; an empty array means none.
 * Call on the GL thread, between frames.
 */
final class HostProbe {
    private HostProbe() {
    }

    /** The class of the screen or dialog on top, for example "LayerMainUI"; "" for none. */
    static native String topScreen();

    /** The button that leads on from the screen on top; empty while a level is played. */
    static native float[] leadOnButton();

    /** The centre of the topmost visible node of that name. */
    static native float[] widgetCentre(String name);

    /** Where the tutorial points. */
    static native float[] guidedTaps();

    /** The centres of the level's difference areas in the upper picture. */
    static native float[] differenceCentres();

    /** Differences found in the running level; -1 without one. */
    static native int foundCount();

    /** Before the first surface: download nothing from the build's servers. */
    static native void contactNoServers();

    /** Frames the director has stepped. */
    static native long framesStepped();
}
