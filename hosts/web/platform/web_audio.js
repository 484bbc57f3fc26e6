// The browser's side of WebAudio.cpp: Web Audio decodes the MP3s (read from
// the page's in-memory file system) and plays effects and one music loop.
// Browsers start an AudioContext suspended until the player's first gesture;
// the context is resumed on the first pointer, touch or key event (a phone's
// browser counts only the end of a touch as a gesture).
mergeInto(LibraryManager.library, {
  $diffcaseAudio: {
    context: null,
    buffers: {},   // path -> Promise of AudioBuffer
    effects: {},   // id -> {source, gain}
    nextId: 1,
    effectsVolume: 1,
    music: null,   // {path, loop, source, gain, startedAt, offset, paused}
    musicVolume: 1,
    ready: function() {
      if (diffcaseAudio.context) return diffcaseAudio.context;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      diffcaseAudio.context = new Context();
      var resume = function() {
        if (diffcaseAudio.context.state === 'suspended') diffcaseAudio.context.resume();
      };
      ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'click', 'keydown', 'mousedown'].forEach(function(name) {
        window.addEventListener(name, resume, {capture: true});
      });
      return diffcaseAudio.context;
    },
    load: function(path) {
      var cached = diffcaseAudio.buffers[path];
      if (cached) return cached;
      var context = diffcaseAudio.ready();
      if (!context) return Promise.reject(new Error('no Web Audio'));
      var promise;
      try {
        var bytes = FS.readFile(path);
        promise = context.decodeAudioData(bytes.slice().buffer);
      } catch (e) {
        promise = Promise.reject(e);
      }
      promise.catch(function(e) { console.log('audio: cannot decode ' + path + ': ' + e); });
      diffcaseAudio.buffers[path] = promise;
      return promise;
    },
    start: function(buffer, loop, volume, offset) {
      var context = diffcaseAudio.context;
      var gain = context.createGain();
      gain.gain.value = volume;
      gain.connect(context.destination);
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.connect(gain);
      source.start(0, offset || 0);
      return {source: source, gain: gain};
    },
    startMusic: function(music) {
      diffcaseAudio.load(music.path).then(function(buffer) {
        if (diffcaseAudio.music !== music || music.paused || music.playing) return;
        music.buffer = buffer;
        var playing = diffcaseAudio.start(buffer, music.loop, diffcaseAudio.musicVolume, music.offset % buffer.duration);
        music.playing = playing;
        music.startedAt = diffcaseAudio.context.currentTime - music.offset;
        playing.source.onended = function() {
          if (diffcaseAudio.music === music && music.playing === playing && !music.loop) diffcaseAudio.music = null;
        };
      }, function() {});
    },
    stopMusicSource: function(music) {
      if (!music || !music.playing) return;
      music.playing.source.onended = null;
      try { music.playing.source.stop(); } catch (e) {}
      music.playing = null;
    },
  },

  diffcase_audio_preload__deps: ['$diffcaseAudio'],
  diffcase_audio_preload: function(path) {
    diffcaseAudio.load(UTF8ToString(path));
  },
  diffcase_audio_unload__deps: ['$diffcaseAudio'],
  diffcase_audio_unload: function(path) {
    delete diffcaseAudio.buffers[UTF8ToString(path)];
  },
  diffcase_audio_play_effect__deps: ['$diffcaseAudio'],
  diffcase_audio_play_effect: function(path, loop) {
    if (!diffcaseAudio.ready()) return 0;
    var id = diffcaseAudio.nextId++;
    var effect = {stopped: false};
    diffcaseAudio.effects[id] = effect;
    diffcaseAudio.load(UTF8ToString(path)).then(function(buffer) {
      if (effect.stopped) return;
      var playing = diffcaseAudio.start(buffer, !!loop, diffcaseAudio.effectsVolume, 0);
      effect.playing = playing;
      playing.source.onended = function() { delete diffcaseAudio.effects[id]; };
    }, function() { delete diffcaseAudio.effects[id]; });
    return id;
  },
  diffcase_audio_stop_effect__deps: ['$diffcaseAudio'],
  diffcase_audio_stop_effect: function(id) {
    var effect = diffcaseAudio.effects[id];
    if (!effect) return;
    effect.stopped = true;
    if (effect.playing) { try { effect.playing.source.stop(); } catch (e) {} }
    delete diffcaseAudio.effects[id];
  },
  diffcase_audio_stop_all_effects__deps: ['$diffcaseAudio', 'diffcase_audio_stop_effect'],
  diffcase_audio_stop_all_effects: function() {
    Object.keys(diffcaseAudio.effects).forEach(function(id) { _diffcase_audio_stop_effect(+id); });
  },
  diffcase_audio_set_effects_volume__deps: ['$diffcaseAudio'],
  diffcase_audio_set_effects_volume: function(volume) {
    diffcaseAudio.effectsVolume = volume;
    Object.keys(diffcaseAudio.effects).forEach(function(id) {
      var effect = diffcaseAudio.effects[id];
      if (effect.playing) effect.playing.gain.gain.value = volume;
    });
  },
  diffcase_audio_play_music__deps: ['$diffcaseAudio'],
  diffcase_audio_play_music: function(path, loop) {
    if (!diffcaseAudio.ready()) return;
    diffcaseAudio.stopMusicSource(diffcaseAudio.music);
    var music = {path: UTF8ToString(path), loop: !!loop, offset: 0, paused: false, playing: null};
    diffcaseAudio.music = music;
    diffcaseAudio.startMusic(music);
  },
  diffcase_audio_stop_music__deps: ['$diffcaseAudio'],
  diffcase_audio_stop_music: function() {
    diffcaseAudio.stopMusicSource(diffcaseAudio.music);
    diffcaseAudio.music = null;
  },
  diffcase_audio_pause_music__deps: ['$diffcaseAudio'],
  diffcase_audio_pause_music: function() {
    var music = diffcaseAudio.music;
    if (!music || music.paused) return;
    if (music.playing) music.offset = diffcaseAudio.context.currentTime - music.startedAt;
    music.paused = true;
    diffcaseAudio.stopMusicSource(music);
  },
  diffcase_audio_resume_music__deps: ['$diffcaseAudio'],
  diffcase_audio_resume_music: function() {
    var music = diffcaseAudio.music;
    if (!music || !music.paused) return;
    music.paused = false;
    diffcaseAudio.startMusic(music);
  },
  diffcase_audio_music_playing__deps: ['$diffcaseAudio'],
  diffcase_audio_music_playing: function() {
    var music = diffcaseAudio.music;
    return music && !music.paused ? 1 : 0;
  },
  diffcase_audio_set_music_volume__deps: ['$diffcaseAudio'],
  diffcase_audio_set_music_volume: function(volume) {
    diffcaseAudio.musicVolume = volume;
    var music = diffcaseAudio.music;
    if (music && music.playing) music.playing.gain.gain.value = volume;
  },
});
