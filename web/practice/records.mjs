// The pupil's records in this browser: IndexedDB database `pelworth`, object store `answers`,
// one object per answer with the desktop's column names (id, pupil, level, equation, typed,
// correct, seconds, answered_at, attempt). The same answer is kept once: answers alike in
// every column are one (the core's isSameAnswer, the desktop's unique index), and a unique
// index over them says so here, so a merge adds only what is new. Two answers typed alike in
// the same second differ in the time they took, and are both kept.
//
// Every write is a transaction of its own that has completed — durably — before its promise
// settles, so that what the page shows as answered is stored.

export const DATABASE = 'pelworth';
export const STORE = 'answers';
// 1: the same answer was pupil, equation, typed and answered_at, to the second.
// 2: every column, as on the desktop.
const VERSION = 2;
const SAME = ['pupil', 'level', 'equation', 'typed', 'correct', 'seconds', 'answered_at', 'attempt'];

// Why storage cannot be used, in one line for the page.
export class StorageError extends Error {
  constructor(message) {
    super(message);
    this.name = 'StorageError';
  }
}

function why(error, reading = false) {
  if (error?.name === 'QuotaExceededError') return '保存できる量をこえました';
  if (error?.name === 'SecurityError' || error?.name === 'InvalidStateError') return 'この画面では保存が許可されていません';
  return reading ? 'ブラウザから読み出せません' : 'ブラウザに保存できません';
}

export function openRecords() {
  return new Promise((resolve, reject) => {
    let request;
    try {
      request = indexedDB.open(DATABASE, VERSION);
    } catch (error) {
      reject(new StorageError(why(error)));
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE, { keyPath: 'id', autoIncrement: true });
      // Answers kept once under the first version's key are distinct under this finer one:
      // the new index is made over them as they are, and every stored answer stays.
      if (store.indexNames.contains('same')) store.deleteIndex('same');
      store.createIndex('same', SAME, { unique: true });
      if (!store.indexNames.contains('pupil')) store.createIndex('pupil', 'pupil');
    };
    request.onsuccess = () => resolve(new Records(request.result));
    request.onerror = () => reject(new StorageError(why(request.error)));
    request.onblocked = () => reject(new StorageError('ほかのタブが古い形式で開いています'));
  });
}

// Resolves when the transaction has completed, rejects when it aborts.
function completion(transaction, reading = false) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onabort = () => reject(new StorageError(why(transaction.error, reading)));
    transaction.onerror = (event) => {
      // A duplicate that the writer chose to skip is no failure of the transaction.
      if (event.defaultPrevented) return;
    };
  });
}

class Records {
  #db;

  constructor(db) {
    this.#db = db;
    // Another tab that brings the database up to a newer version needs it closed.
    db.onversionchange = () => db.close();
  }

  #transaction(mode) {
    try {
      return this.#db.transaction(STORE, mode, { durability: 'strict' });
    } catch (error) {
      throw new StorageError(why(error, mode === 'readonly'));
    }
  }

  // Stores one answer; resolves once it is on disk.
  async add(answer) {
    await this.merge([answer]);
  }

  // Adds the answers not already here, all in one transaction: all or none. Resolves to how
  // many were added.
  async merge(answers) {
    const transaction = this.#transaction('readwrite');
    const done = completion(transaction);
    const store = transaction.objectStore(STORE);
    let added = 0;
    for (const answer of answers) {
      const row = { ...answer };
      delete row.id;
      const request = store.add(row);
      request.onsuccess = () => added++;
      request.onerror = (event) => {
        if (request.error?.name === 'ConstraintError') {
          event.preventDefault();
          event.stopPropagation();
        }
      };
    }
    await done;
    return added;
  }

  // Every answer in the order stored. A read that fails rejects with a StorageError that
  // says so in one line: it is never an empty list that looks like no records.
  async all() {
    try {
      const transaction = this.#transaction('readonly');
      const done = completion(transaction, true);
      const request = transaction.objectStore(STORE).getAll();
      await done;
      return request.result;
    } catch (error) {
      throw new StorageError(`記録を読めません: ${error instanceof StorageError ? error.message : why(error, true)}`);
    }
  }

  // Removes every answer of `pupil`; resolves to how many.
  async deletePupil(pupil) {
    const transaction = this.#transaction('readwrite');
    const done = completion(transaction);
    const index = transaction.objectStore(STORE).index('pupil');
    let removed = 0;
    const cursor = index.openCursor(IDBKeyRange.only(pupil));
    cursor.onsuccess = () => {
      if (!cursor.result) return;
      cursor.result.delete();
      removed++;
      cursor.result.continue();
    };
    await done;
    return removed;
  }
}

// Local time with its offset, as the records write it: 2025-04-10T09:15:02+09:00.
export function withOffset(date) {
  const pad = (n, width = 2) => String(n).padStart(width, '0');
  const offset = -date.getTimezoneOffset();
  const sign = offset < 0 ? '-' : '+';
  const minutes = Math.abs(offset);
  return (
    `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}` +
    `T${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}` +
    `${sign}${pad(Math.floor(minutes / 60))}:${pad(minutes % 60)}`
  );
}
