// A scripted XMLHttpRequest for node, answering by path as a browser's would: events in the
// order the standard fires them, redirects already followed (responseURL), abort() ending the
// request for good. Counts what the test asks about in `fakeXhr`.
var fakeXhr = {aborted: 0, eventsAfterAbort: 0};

class FakeXHR {
  constructor() {
    this.readyState = 0;
    this.status = 0;
    this.statusText = '';
    this.response = null;
    this.responseURL = '';
    this.timeout = 0;
    this.timers = [];
    this.aborted = false;
  }
  open(method, url) {
    this.url = url;
    this.readyState = 1;
  }
  setRequestHeader() {}
  overrideMimeType() {}
  fire(name) {
    if (this.aborted)
      fakeXhr.eventsAfterAbort++;
    else if (this['on' + name])
      this['on' + name]({loaded: 0, total: 0});
  }
  later(ms, then) { this.timers.push(setTimeout(then, ms)); }
  end(status, body, responseURL) {
    this.timers.forEach(clearTimeout);
    this.readyState = 4;
    this.status = status;
    this.responseURL = responseURL || '';
    this.response = body === null ? null : new TextEncoder().encode(body).buffer;
    this.fire('readystatechange');
  }
  send() {
    var asked = new URL(this.url);
    asked.hash = '';
    var here = asked.href, path = asked.pathname.replace(/^\/SECRET/, ''), bytes;
    var answer = (status, body, from) => this.later(10, () => { this.end(status, body, from); this.fire('load'); });
    if (this.timeout)
      this.later(this.timeout, () => { this.end(0, null); this.fire('timeout'); });
    if (path == '/hello')
      answer(200, 'hello', here);
    else if (path == '/missing')
      answer(404, 'no such page', here);
    else if (path == '/moved')  // a redirect the browser does not follow, such as one without Location
      answer(302, '', here);
    else if (path == '/redirected')
      answer(200, 'elsewhere', 'http://other.test/x');
    else if ((bytes = /^\/bytes\/(\d+)$/.exec(path)))
      answer(200, 'x'.repeat(Number(bytes[1])), here);
    else if (path == '/refused')
      this.later(10, () => { this.end(0, null); this.fire('error'); });
    // Anything else never answers: only the timeout or an abort ends it.
  }
  abort() {
    this.timers.forEach(clearTimeout);
    if (this.readyState > 0 && this.readyState < 4) {
      this.readyState = 4;
      this.fire('readystatechange');
    }
    this.aborted = true;
    this.readyState = 0;
    fakeXhr.aborted++;
  }
}
globalThis.XMLHttpRequest = FakeXHR;
globalThis.fakeXhr = fakeXhr;
