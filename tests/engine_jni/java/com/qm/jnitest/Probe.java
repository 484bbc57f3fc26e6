package com.qm.jnitest;

/** Static methods for the bridge's own checks: every carried type, nulls and exceptions. */
public final class Probe {
    private static int calls = 0;

    public static void touch() { ++calls; }
    public static int calls() { return calls; }
    public static boolean not(boolean value) { return !value; }
    public static int twice(int value) { return value * 2; }
    public static String echo(String text) { return text; }
    public static int length(String text) { return text.length(); }
    public static int codePoints(String text) { return text.codePointCount(0, text.length()); }
    public static String nullString() { return null; }
    public static boolean isNull(String text) { return text == null; }
    public static String describe(boolean flag, int number, String text) { return flag + "/" + number + "/" + text; }
    public static boolean fails() { throw new UnsupportedOperationException("scripted failure"); }
    public static String failsWithString() { throw new IllegalStateException("no text"); }
    /** A fresh copy each time, so that a leaked reference keeps real memory alive. */
    public static String copy(String text) { return new String(text.toCharArray()); }
}
