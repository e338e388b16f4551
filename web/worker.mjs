// Makes sheets away from the page, so that it stays responsive and shows how far a large
// sheet has come. The page sends the compiled core first, then requests:
// {id, kind: 'sheet' | 'print', args, pdfName}; each answer is {id, progress: [made, total]}
// on the way, then {id, result} or {id, error, details} (a CoreError's message and the rest
// of it: usage, english, option, restarted).
import { Core } from './core.mjs';

let core = null;

self.onmessage = ({ data }) => {
  if (data.module) {
    core = new Core(data.module);
    return;
  }
  const { id, kind, args, pdfName } = data;
  const progress = (made, total) => self.postMessage({ id, progress: [made, total] });
  try {
    if (kind === 'sheet') {
      const bytes = core.sheet(args, progress);
      self.postMessage({ id, result: bytes }, [bytes.buffer]);
    } else {
      self.postMessage({ id, result: core.print(args, pdfName, progress) });
    }
  } catch (error) {
    const { usage = false, english = error.message, option = '', restarted = null } = error;
    self.postMessage({ id, error: error.message, details: { usage, english, option, restarted } });
  }
};
