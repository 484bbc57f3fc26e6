package com.qm.adscpi;

/** A store service that lacks its methods; getUUID answers a number instead of text. */
public final class QMAdsCpi {
    public static int getUUID() { return 7; }
}
