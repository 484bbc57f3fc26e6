package com.qm.jnitest;

import java.util.concurrent.ConcurrentHashMap;

/** Counts calls by method name and keeps the last argument and scripted answers. */
public final class Recorder {
    private final ConcurrentHashMap<String, Integer> calls = new ConcurrentHashMap<>();
    private final ConcurrentHashMap<String, String> lastArguments = new ConcurrentHashMap<>();
    private final ConcurrentHashMap<String, Boolean> answers = new ConcurrentHashMap<>();
    private final ConcurrentHashMap<String, Boolean> throwing = new ConcurrentHashMap<>();

    public void record(String name, Object argument) {
        calls.merge(name, 1, Integer::sum);
        lastArguments.put(name, String.valueOf(argument));
        if (throwing.getOrDefault(name, false)) throw new IllegalStateException(name + " was told to throw");
    }

    public int calls(String name) { return calls.getOrDefault(name, 0); }
    public String lastArgument(String name) { return lastArguments.getOrDefault(name, ""); }
    public boolean answer(String name) { return answers.getOrDefault(name, false); }
    public void setAnswer(String name, boolean value) { answers.put(name, value); }
    public void setThrowing(String name, boolean value) { throwing.put(name, value); }

    public void reset() {
        calls.clear();
        lastArguments.clear();
        answers.clear();
        throwing.clear();
    }
}
