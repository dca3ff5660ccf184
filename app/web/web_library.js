// JavaScript the page's game links in beside its own EM_JS functions.
mergeInto(LibraryManager.library, {
  // SDL2's web audio calls these from its inline JavaScript; depending on them links them in.
  hd_link_web_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  hd_link_web_audio_helpers: function() {},
});
