// The page as an installed app: the service worker that keeps its files for
// use without a network, and the circuits the system hands to the app.
'use strict';

(() => {
  // Resolves once the page has loaded every file it needs: on Vorn's page
  // when the first drawing is shown, on any other page when it has loaded.
  function pageLoaded() {
    const loading = document.getElementById('loading');
    if (!loading) {
      if (document.readyState === 'complete') return Promise.resolve();
      return new Promise(resolve => window.addEventListener('load', resolve, { once: true }));
    }
    return new Promise(resolve => {
      if (loading.hidden) return resolve();
      const watch = new MutationObserver(() => {
        if (!loading.hidden) return;
        watch.disconnect();
        resolve();
      });
      watch.observe(loading, { attributes: true, attributeFilter: ['hidden'] });
    });
  }
  const loaded = pageLoaded();

  // A worker of a new build takes over once this page no longer needs the
  // old build's files; the program already running keeps its own, and the
  // next visit runs the new build.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(registration => {
      const handOver = () => loaded.then(() => {
        if (registration.waiting) registration.waiting.postMessage('take-over');
      });
      handOver();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') handOver();
        });
      });
    }, () => { /* no worker (a private window, a file:// page): the page works online */ });
  }

  // The installed app opened with circuits (double click on a .vrn): each
  // is opened as "Ouvrir..." would, once the program runs.
  if ('launchQueue' in window && typeof VornPage !== 'undefined') {
    window.launchQueue.setConsumer(async launch => {
      await loaded;
      for (const handle of launch.files) await VornPage.openLaunchedFile(await handle.getFile());
    });
  }
})();
